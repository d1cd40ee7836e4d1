/*
 * Follows analytics events from ReportEvent through the controller to an installed service,
 * checking the names they get and when they are dropped. The sending fixture installs a local
 * service that writes JSON lines to a buffer, which the tests read back. An event arrives only
 * after Initialize has found a usable service, and only while the settings do not ask for consent
 * to be confirmed. Tests that go through the controller therefore install a service and set
 * consent before they initialize. The last test calls the local service directly to check its own
 * switch.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsLogBuffer.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace gv {
namespace {

TEST(AnalyticsControllerTest, EventNamesCarryTheirArgumentsWithUnderscoresAndAreCutAt39Characters) {
  struct Case {
    std::string_view fullname;
    std::vector<std::string> args;
    std::string sent;
  };
  // The cut can make two events alike: event_ad_int_show_at_ has 21 characters and
  // reward_replacement 18, 39 together, so the plural's final s is lost and both are sent under
  // one name.
  const Case cases[] = {
      {Analytics::AppOpen, {}, "event_app_open"},
      {Analytics::BuyUpgrade_, {"UpgradeVertical", "3"}, "event_buy_upgrade_UpgradeVertical_3"},
      {Analytics::AdInterstitialWasAvailableAndShownSource, {"gameover"}, "event_ad_int_show_at_gameover"},
      {Analytics::FinalScore_, {"50000_100000"}, "event_game_score_50000_100000"},
      {Analytics::RewardAd_, {"Revive"}, "event_reward_ad_Revive"},
      // Blanks and hyphens, in the name or its arguments, become underscores.
      {Analytics::RewardAd_, {"RewardAd_Score Booster"}, "event_reward_ad_RewardAd_Score_Booster"},
      {Analytics::BoardBuy_, {"gift-box 2"}, "event_buy_board_gift_box_2"},
      // Exactly 39 characters is sent whole; 40 or more is cut to the first 39.
      {Analytics::AdInterstitialWasAvailableAndShownSource, {"reward_replacement"},
       "event_ad_int_show_at_reward_replacement"},
      {Analytics::AdInterstitialWasAvailableAndShownSource, {"reward_replacements"},
       "event_ad_int_show_at_reward_replacement"},
      {Analytics::TutorialSkipped_, {"Tutorial Grab Trick Step With Help"}, "event_tutorial_skipped_Tutorial_Grab_Tr"},
  };
  for (const Case& c : cases) {
    const std::string name = AnalyticsController::EventName(c.fullname, c.args);
    EXPECT_EQ(name, c.sent) << c.fullname;
    EXPECT_LE(name.size(), AnalyticsController::kMaxNameLength);
  }
}

/// An engine with the local analytics service writing to a buffer the test reads.
class AnalyticsSendingTest : public ::testing::Test {
 protected:
  AnalyticsSendingTest() {
    auto buffer = std::make_unique<AnalyticsLogBuffer>();
    // The raw pointer is taken before ownership moves into the service, and stays valid as long as
    // the service lives.
    log = buffer.get();
    service = std::make_unique<LocalAnalyticsService>(std::move(buffer));
    AnalyticsService::Install(service.get());
  }

  // True means the user still has to confirm, so events are withheld; false lets them through.
  static void SetConsentToConfirm(bool toConfirm) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(toConfirm); });
  }

  // Returns the event names in the order the buffer holds them, so a test can compare order and
  // duplicates too.
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const std::string& line : log->Lines()) names.push_back(nlohmann::json::parse(line)["event"]);
    return names;
  }

  AnalyticsLogBuffer* log = nullptr;
  std::unique_ptr<LocalAnalyticsService> service;  // outlives the engine that points at it
  Engine engine;
};

TEST_F(AnalyticsSendingTest, AReadyServiceWithConsentGetsEachEventAsOneLineWithTheDataParameter) {
  SetConsentToConfirm(false);
  AnalyticsController::Shared().Initialize();
  EXPECT_TRUE(service->CollectionEnabled());

  Analytics::ReportEvent(Analytics::GamesPlayed_, {"25"});
  ASSERT_EQ(log->Lines().size(), 1u);
  const nlohmann::json line = nlohmann::json::parse(log->Lines()[0]);
  EXPECT_EQ(line["event"], "event_games_played_25");
  // The argument 25 went into the name; the parameters hold just the fixed data entry.
  EXPECT_EQ(line["parameters"], nlohmann::json({{"data", "none"}}));
  // The time changes from run to run, so only its type is checked.
  EXPECT_TRUE(line["time"].is_number());
}

TEST_F(AnalyticsSendingTest, EventsAreDroppedBeforeTheServiceIsReadyAndWhileConsentIsWithheld) {
  SetConsentToConfirm(false);
  Analytics::ReportEvent(Analytics::AppOpen);  // before Initialize: no service yet
  AnalyticsController::Shared().Initialize();
  Analytics::ReportEvent(Analytics::GameStarted);
  // Initialize is not called again after this change, so the controller must look at the setting
  // for each event, not just once at the start.
  SetConsentToConfirm(true);  // withdrawn in the settings
  Analytics::ReportEvent(Analytics::GameRestarted);
  SetConsentToConfirm(false);  // confirmed again on the consent screen
  Analytics::ReportEvent(Analytics::GameRestarted);

  // Four events are reported and two arrive. Had the others been queued, event_app_open or a
  // second event_game_restart would show up here.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"event_game_start", "event_game_restart"}))
      << "nothing reported early or while withheld is sent later";
}

TEST(AnalyticsServiceTest, UnresolvedDependenciesLeaveTheControllerWithoutAServiceAndAreLogged) {
  /// A service whose dependency check fails.
  class MissingService final : public AnalyticsService {
   public:
    // Answers before returning, so the test has nothing to wait for after Initialize.
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> answer) override {
      answer(AnalyticsDependencyStatus::UnavailableMissing);
    }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override { sent.push_back(name); }
    bool collecting = false;
    std::vector<std::string> sent;
  } missing;
  // Declared after the service, so the engine is destroyed first and never outlives what was
  // installed.
  Engine engine;
  AnalyticsService::Install(&missing);
  SettingsData& settings = *SettingsData::Shared();
  // With consent settled, the failed dependency check is the one reason left for the event to be
  // dropped.
  DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });

  AnalyticsController::Shared().Initialize();
  Analytics::ReportEvent(Analytics::AppOpen);

  EXPECT_EQ(AnalyticsController::Shared().app, nullptr);
  EXPECT_FALSE(missing.collecting);
  EXPECT_TRUE(missing.sent.empty());
  EXPECT_TRUE(DevLog::Contains("UnavailableMissing"));
}

TEST(AnalyticsServiceTest, CollectionSwitchedOffWritesNothing) {
  Engine engine;
  auto buffer = std::make_unique<AnalyticsLogBuffer>();
  // Moving the unique_ptr hands over ownership but leaves the buffer where it is, so this
  // reference stays valid while the service lives.
  AnalyticsLogBuffer& log = *buffer;
  LocalAnalyticsService service(std::move(buffer));
  // The service starts with collection off. The same event is logged again after the switch, and a
  // count of one shows that the first was discarded, not held back.
  service.LogEvent("event_app_open", {{"data", "none"}});
  EXPECT_TRUE(log.Lines().empty());
  service.SetCollectionEnabled(true);
  service.LogEvent("event_app_open", {{"data", "none"}});
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace gv
