/*
 * Brings up the game's shared services and the scene's run in a fixed order, then drives them from
 * the frame calls. Setup goes from saved data and sign-in through ads, missions and the daily
 * challenge to the SceneController, and only then to the base Setup and analytics. After that the
 * three frame methods pass each step on to the SceneController, and UpdateFrame also advances the
 * ads, the reward ads and the save's time stamp. Where no SceneController or SceneAudioController
 * exists, its calls are skipped.
 */
#include "ui/screens/startup/RootMenuViewController.h"

#include "audio/SceneAudioController.h"
#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "core/time/Time.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/AnalyticsReporter.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "progression/RewardAdController.h"
#include "run/control/SceneController.h"
#include "services/ads/GoogleAdsController.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsController.h"
#include "services/gameservices/GameServicesController.h"
#include "services/notifications/NotificationsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"
#include "ui/screens/ProgressionReport.h"

namespace gv {

namespace {
constexpr int kTargetFrameRate = 60;
}

void RootMenuViewController::Setup() {
  Time::Shared().SetTargetFrameRate(kTargetFrameRate);
  // Before anything saves: the stamp goes on from where the last session left it.
  GameData::Shared()->LoadTimeStamp();
  SignIn();
  SetUpBalanceDisplays(GetScene());
  if (SceneAudioController* audio = SceneAudioController::Shared()) audio->Setup();
  NotificationsController::Shared().Initialize();
  Device::Shared().LockPortrait(true);
  // The ads report their interstitials through the game's analytics.
  GoogleAdsController::Shared().AnalyticsEventReported.Subscribe(
      [](const std::string& name, const std::vector<std::string>& args) { AnalyticsReporter::Shared().ReportEvent(name, args); });
  // Comes after the subscription, so an event raised while the ads initialise is already passed
  // on.
  GoogleAdsController::Shared().Initialize();
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  ProgressionReport::InstallShared();
  // The run, its skater and its course exist before any screen sets itself up on them.
  if (SceneController* scenes = SceneController::Shared()) scenes->Setup();
  MenuViewController::Setup();
  AnalyticsController::Shared().Initialize();
  // Follows the analytics start, so the app-open event is reported with analytics already
  // initialised.
  AnalyticsReporter::Shared().ReportEvent(Analytics::AppOpen, {});
}

// The same load is wrapped in the first callback and passed as the second, so whichever one
// Authenticate calls leads to it.
void RootMenuViewController::SignIn() {
  // Whether or not sign-in succeeds, the cloud copy is looked for next.
  const auto loadCloudData = [] {
    DB::LoadFromICloud(*GameData::Shared(), [] { DevLog::Trace("Cloud Data Load Finished"); }, true);
  };
  GameServicesController::Shared().Authenticate(
      [loadCloudData](bool authenticated) {
        DevLog::Trace(std::string("Is Authenticated: ") + (authenticated ? "True" : "False"));
        loadCloudData();
      },
      loadCloudData);
}

// The amount sources are set before Initialize, so the displays have a balance to read from the
// start. The sources read GameData at each call, so a later change of the balance needs no new
// source.
void RootMenuViewController::SetUpBalanceDisplays(const Scene& scene) {
  CoinButton::SetAmountSource([] { return static_cast<long long>(GameData::Shared()->CoinAmount.Value()); });
  GemButton::SetAmountSource([] { return static_cast<long long>(GameData::Shared()->GemAmount.Value()); });
  CoinButton::Initialize(scene);
  GemButton::Initialize(scene);
}

void RootMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const float frameTime = Time::Shared().DeltaTime();
  GoogleAdsController::Shared().Update(frameTime);
  RewardAdController::Shared().UpdateFrame();
  if (SceneController* scenes = SceneController::Shared()) scenes->UpdateFrame();
  GameData::Shared()->UpdateTimeStamp(frameTime);
}

void RootMenuViewController::FixedUpdateFrame() {
  MenuViewController::FixedUpdateFrame();
  if (SceneController* scenes = SceneController::Shared()) scenes->FixedUpdateFrame();
}

// Makes no base call, unlike the two frame methods above.
void RootMenuViewController::LateUpdateFrame() {
  if (SceneController* scenes = SceneController::Shared()) scenes->LateUpdateFrame();
}

}  // namespace gv
