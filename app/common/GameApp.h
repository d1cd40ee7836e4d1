#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/AnalyticsControllerReporter.h"
#include "app/common/NotificationsControllerScheduler.h"
#include "core/engine/Engine.h"
#include "core/net/HttpClient.h"
#include "persistence/CloudSaveStore.h"
#include "services/ads/HouseAdsClient.h"
#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace gv {

class GameServiceClient;
class ServerCloudSaves;
class ServerGameServiceClient;
class ServicesConnection;
class MenuAutoplay;
class RenderWorld;
class RunCounter;
class SceneController;
class UiWorld;

struct GameAppConfig {
  /// The boot scene: its preload screen loads the main scene in the background and hands over.
  static constexpr const char* kBootScene = "scenes/boot";
  static constexpr const char* kMainScene = "scenes/main";

  uint64_t seed = 1;
  std::string dataRoot;                      ///< empty: the engine's default data folder
  std::string overlayRoot;                   ///< optional folder of content files replacing those of dataRoot
  std::string sceneName = kMainScene;        ///< template copied into the scene at start
  std::unique_ptr<Preferences> preferences;  ///< null: in memory
  std::unique_ptr<Clock> clock;              ///< null: the engine's fixed reproducible date
  /// The cloud's saved games (a folder natively, the browser's storage on the web); null: in memory.
  std::unique_ptr<CloudSaveStore> cloudSaves;
  bool signInFails = false;  ///< the local game service refuses sign-in (to try the game without it)
  /// The game services server ("http://host:port"); with an HTTP client to reach it, the game
  /// signs in there, posts its scores there and syncs its cloud copy through it. Empty: the local
  /// game service, fully offline.
  std::string servicesUrl;
  std::unique_ptr<HttpClient> http;
  /// Where the analytics events go (a log file beside the saves, a buffer the page shows);
  /// null: a bounded buffer in memory.
  std::unique_ptr<AnalyticsSink> analyticsSink;
  /// Give the course templates their looks as they are read. A front end that draws nothing
  /// turns it off: dressing adds drawers only, so the run is the same either way, but reading
  /// and copying the street meshes is most of the start-up and of laying a tile.
  bool dressCourse = true;
  /// The house ads the game shows its ads from; nothing: a game without an ad network.
  std::optional<HouseAdSettings> houseAds = HouseAdSettings{};
};

/// The game assembled the same way for every front end: the Engine, every subsystem's component
/// readers and engine systems, the render world, the local game service and the cloud's saved
/// games, then (LoadScene) the main scene. The simulator,
/// the native window and the web build differ only in the backends they add around it.
class GameApp {
 public:
  explicit GameApp(GameAppConfig config);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Copies the configured scene template into the scene (once; later calls do nothing). Started
  /// at the boot scene (kBootScene), the game goes on by itself: the boot scene loads the main
  /// scene, whose menu sets up the runs.
  void LoadScene();
  /// Sets up the loaded scene's runs without its menu, for front ends that play the main run
  /// directly (the simulator's run mode, tests): the scene's menu is removed, since its root
  /// screen would set the runs up and drive them a second time. Then the missions, the daily
  /// challenge and their connection to the run's report, then the scene controller, which sets up
  /// the run, its skater and its course. Returns the scene controller, or nullptr (logged) when
  /// the scene has none.
  SceneController* SetUpRuns();
  /// The autoplay bot rides every run the screens start (screenshots, benchmarks, demos). Call
  /// before the first frame; later calls return the same.
  MenuAutoplay& EnableAutoplay();

  /// Whether the loaded scene has a menu root: its screens then run the scene.
  bool HasMenus() const;
  /// The main runs started and ended so far.
  const RunCounter& Runs() const { return *runs_; }
  /// The game service on the server, when a server address was configured; else null.
  ServerGameServiceClient* ServerGameService() const { return serverGameService_; }

  Engine& GetEngine() { return *engine_; }
  RenderWorld& World() { return *world_; }
  /// The interface surfaces the renderer draws over the scene.
  UiWorld& Interface() { return *interface_; }
  /// The running scene's root: the copied scene template, or the scene that replaced it (the
  /// main scene after the boot scene); null when it could not be read (logged).
  Node* SceneRoot() const { return sceneRoot_; }

 private:
  // The services the engine's shared slots point at outlive the engine, whose teardown clears
  // those slots.
  LocalAnalyticsService analytics_;
  AnalyticsControllerReporter analyticsReporter_;
  NotificationsControllerScheduler notificationScheduler_;
  // Installed in the engine's shared slots, so they go after it.
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<ServicesConnection> servicesConnection_;
  std::unique_ptr<CloudSaveStore> cloudSaves_;
  std::unique_ptr<GameServiceClient> gameService_;
  ServerGameServiceClient* serverGameService_ = nullptr;  ///< gameService_, when it is the server's
  // Before the engine: its controllers call the ads client until the engine is gone.
  std::unique_ptr<HouseAdsClient> houseAds_;
  std::unique_ptr<Engine> engine_;
  RenderWorld* world_ = nullptr;  ///< owned by the engine
  UiWorld* interface_ = nullptr;  ///< owned by the engine
  RunCounter* runs_ = nullptr;    ///< owned by the engine
  std::string sceneName_;
  Node* sceneRoot_ = nullptr;
  bool sceneLoaded_ = false;
};

}  // namespace gv
