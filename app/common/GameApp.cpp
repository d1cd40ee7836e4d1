/*
 * Assembles a complete game around one engine and starts its scene. The constructor picks the game
 * service and cloud store, fills the shared service slots, registers the component types and adds
 * the engine systems; LoadScene then copies the configured template. From there either the scene's
 * menus run the game, or SetUpRuns removes them and prepares the runs directly. The engine owns
 * its systems, the render world and the interface, and this class keeps plain pointers to those it
 * needs; the services belong to this class and must outlive the engine.
 */
#include "app/common/GameApp.h"

#include "app/common/LastRunRecording.h"
#include "app/common/MenuAutoplay.h"
#include "app/common/RunCounter.h"
#include "app/common/SceneDriver.h"

#include "audio/SceneAudioController.h"
#include "core/animation/AnimationSystem.h"
#include "core/engine/SceneLoader.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/graphics/RenderWorld.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "core/ui/RegisterUiComponents.h"
#include "core/ui/UiWorld.h"
#include "course/CourseComponents.h"
#include "course/dressing/CourseDresser.h"
#include "course/dressing/CourseSurfaceLink.h"
#include "persistence/CloudSaveStore.h"
#include "persistence/ControlSettings.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/MemoryCloudSaveStore.h"
#include "persistence/SettingsData.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "progression/SavedUpgradeLevels.h"
#include "run/control/RunComponents.h"
#include "run/control/SceneController.h"
#include "run/rivals/CPUPlayer.h"
#include "run/skater/SkaterStateBehaviours.h"
#include "run/tuning/ConstantsController.h"
#include "services/analytics/AnalyticsLogBuffer.h"
#include "services/cloud/ServerCloudSaves.h"
#include "services/gameservices/LocalGameServiceClient.h"
#include "services/gameservices/ServerGameServiceClient.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/RegisterFrameworkComponents.h"
#include "ui/screens/ProgressionReport.h"
#include "ui/screens/RegisterScreenComponents.h"

namespace gv {

namespace {
// Takes config by reference to move the preferences and the clock out of it; both are empty
// afterwards, while the seed and the paths stay readable.
EngineConfig MakeEngineConfig(GameAppConfig& config) {
  EngineConfig engine;
  engine.seed = config.seed;
  engine.dataRoot = config.dataRoot;
  engine.overlayRoot = config.overlayRoot;
  engine.preferences = std::move(config.preferences);
  engine.clock = std::move(config.clock);
  return engine;
}

// Hands the server's answers to the game once a frame, on the main thread.
class ServerGameServicePump final : public EngineSystem {
 public:
  // Keeps a reference only. The engine owns this system and is destroyed before the client, which
  // GameApp holds in a member declared earlier.
  explicit ServerGameServicePump(ServerGameServiceClient& client) : client_(client) {}
  void BeforeFrame() override { client_.Update(); }

 private:
  ServerGameServiceClient& client_;
};
}  // namespace

GameApp::GameApp(GameAppConfig config)
    : analytics_(config.analyticsSink ? std::move(config.analyticsSink) : std::make_unique<AnalyticsLogBuffer>()),
      http_(std::move(config.http)),
      cloudSaves_(std::move(config.cloudSaves)),
      engine_(std::make_unique<Engine>(MakeEngineConfig(config))),
      sceneName_(config.sceneName) {
  // http_ is tested because config.http has already been moved from. A URL without a client falls
  // back to the local service.
  if (!config.servicesUrl.empty() && http_) {
    servicesConnection_ = std::make_unique<ServicesConnection>(*http_, config.servicesUrl);
    // A copy the server holds that another device wrote raises the cloud conflict, as a copy found
    // at start does.
    auto serverCloud = std::make_unique<ServerCloudSaves>(
        *servicesConnection_, cloudSaves_ ? std::move(cloudSaves_) : std::make_unique<MemoryCloudSaveStore>(),
        GameData::Shared()->iCloudFileName(),
        [] { DB::LoadFromICloud(*GameData::Shared(), [] { DevLog::Trace("Cloud Data Load Finished"); }, true); });
    // The service borrows the cloud copy by plain pointer. cloudSaves_ is declared before
    // gameService_, so the service is destroyed first.
    auto serverService = std::make_unique<ServerGameServiceClient>(*servicesConnection_, serverCloud.get());
    // The server replays a score's run before it counts: a post carries that run's recording.
    serverService->SetRecordingSource(LastRunRecordingScoring);
    // Taken before the move below; moving the unique_ptr leaves the object at the same address.
    serverGameService_ = serverService.get();
    engine_->AddSystem(std::make_unique<ServerGameServicePump>(*serverService));
    cloudSaves_ = std::move(serverCloud);
    gameService_ = std::move(serverService);
  } else {
    gameService_ = std::make_unique<LocalGameServiceClient>(config.signInFails);
  }
  // Null only when no store was configured and no server is used; the slot is then left alone.
  if (cloudSaves_) CloudSaveStore::Install(cloudSaves_.get());
  GameServiceClient::Install(gameService_.get());
  AnalyticsService::Install(&analytics_);
  AnalyticsReporter::Install(&analyticsReporter_);
  NotificationScheduler::Install(&notificationScheduler_);
  RegisterPhysicsComponents(engine_->Registry());
  RegisterTuningComponents(engine_->Registry());
  RegisterGraphicsComponents(engine_->Registry());
  RegisterUiComponents(engine_->Registry());
  RegisterFrameworkComponents(engine_->Registry());
  RegisterScreenComponents(engine_->Registry());
  RegisterCourseComponents(engine_->Registry());
  RegisterRunComponents(engine_->Registry());
  RegisterRivalComponents(engine_->Registry());
  RegisterAudioComponents(engine_->Registry());
  // Animation before physics: state behaviours act before the step's contact callbacks.
  auto& animation = engine_->AddSystem(std::make_unique<AnimationSystem>(*engine_));
  RegisterSkaterBehaviours(animation.Behaviours());
  engine_->AddSystem(std::make_unique<PhysicsWorld>(engine_->GetScene()));
  world_ = &RenderWorld::Install(*engine_);
  interface_ = &UiWorld::Install(*engine_);
  // Before any template is read, so every course template is dressed as it loads.
  if (config.dressCourse) CourseDresser::Install(engine_->Templates());
  CourseSurfaceLink::Install(*engine_);
  auto& loader = engine_->AddSystem(std::make_unique<SceneLoader>(*engine_));
  // Two of the main scene's templates a frame: the menus' screens grow in number, and the preload
  // screen keeps to under a second on a phone.
  loader.templatesPerFrame = 2;
  // Keeps SceneRoot, HasMenus and SetUpRuns on the scene now running once the boot scene has
  // handed over to the main one.
  loader.SceneReplaced.Subscribe([this](Node& root) { sceneRoot_ = &root; });
  runs_ = &engine_->AddSystem(std::make_unique<RunCounter>());
  engine_->GetTime().SetTargetFrameRate(60);
  SavedUpgradeLevels::InstallShared();
  if (config.houseAds) {
    HouseAdSettings ads = *config.houseAds;
    // The game's seed replaces the one in the settings, so one number seeds both the engine and
    // the ads.
    ads.seed = config.seed;
    houseAds_ = std::make_unique<HouseAdsClient>(ads);
    HouseAdsClient::Install(houseAds_.get());
  }
}

// Defined here because the header only forward-declares some of the types its unique_ptr members
// delete.
GameApp::~GameApp() = default;

void GameApp::LoadScene() {
  if (sceneLoaded_) return;
  // Set before the template is read, so a failed load is not tried again by a later call.
  sceneLoaded_ = true;
  // The player's keys and pad buttons, before any front end polls them.
  engine_->GetInput().SetBindings(ControlSettings::Bindings(*SettingsData::Shared()));
  if (const Node* scene = engine_->Templates().Get(sceneName_)) {
    sceneRoot_ = &engine_->GetScene().Instantiate(*scene);
  } else {
    DevLog::Error("scene \"" + sceneName_ + "\"", "its template could not be read; the scene is empty");
  }
}

bool GameApp::HasMenus() const {
  return sceneRoot_ != nullptr && sceneRoot_->GetComponentInChildren<MenuController>(true) != nullptr;
}

// Needs LoadScene first: with no scene root the lookup gives null and ends in the same error as a
// scene without a controller.
SceneController* GameApp::SetUpRuns() {
  SceneController* runs = sceneRoot_ != nullptr ? sceneRoot_->GetComponentInChildren<SceneController>(true) : nullptr;
  if (runs == nullptr) {
    DevLog::Error("scene \"" + sceneName_ + "\"", "has no SceneController; there is no run to set up");
    return nullptr;
  }
  if (MenuController* menus = sceneRoot_->GetComponentInChildren<MenuController>(true)) {
    // Destroys the menu's whole node rather than the component alone, so whatever hangs beneath it
    // goes too.
    engine_->GetScene().Destroy(menus->GetNode());
  }
  // These come before Setup so that progress tracking and its report are in place when the run is
  // set up.
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  ProgressionReport::InstallShared();
  runs->Setup();
  return runs;
}

MenuAutoplay& GameApp::EnableAutoplay() {
  // Reuses a bot that is already there, since a second one would ride the same runs.
  if (MenuAutoplay* autoplay = engine_->GetSystem<MenuAutoplay>()) return *autoplay;
  return engine_->AddSystem(std::make_unique<MenuAutoplay>());
}

}  // namespace gv
