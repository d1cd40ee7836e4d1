/*
 * Drives the leaderboard and statistics screens through taps on the running game and compares what
 * their widgets show with scores posted beforehand. Each test builds a LeaderboardLaunch, which
 * installs a local game service, marks the player as returning and runs frames until the run tab
 * opens. From there the tests tap into the tab bar, step a frame so the list can fill, and read it
 * back as plain Row values. The installed service client, the preferences and the saved data are
 * shared state, so a test that swaps the client or the player id must restore both before it reads
 * the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "services/gameservices/GameServicesController.h"
#include "services/gameservices/LocalGameServiceClient.h"
#include "tests/screens/ScreenTestGame.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"
#include "ui/screens/settings/PlayerStatsMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// What one row of the list shows.
struct Row {
  // Empty for the first three places, where the trophy stands in for the number.
  std::string rank;
  std::string trophy;  ///< the trophy's sprite; empty when none is shown
  std::string name;
  std::string score;
  bool own = false;
  // Memberwise equality lets a whole list be compared with its expected rows in one check, order
  // included.
  bool operator==(const Row&) const = default;
};

/// The shipped game at the run tab of a returning player, signed in to the local game service
/// (or refused, with signInFails).
class LeaderboardLaunch {
 public:
  // The game member is already built when this body runs, but the client and both saved flags are
  // set before the first frame of the loop, so the startup screens run with them in place.
  explicit LeaderboardLaunch(bool signInFails = false) : service(signInFails) {
    GameServiceClient::Install(&service);
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    // The limit of 600 frames keeps a startup that gets stuck from hanging the test run.
    for (int frame = 0; frame < 600 && !game.Screen<RunTabMenuViewController>()->IsHierarchyOpen(); ++frame) game.Frame();
  }

  /// The run tab's leaderboards button, which opens the statistics tab.
  void OpenFromTheRunTab() {
    Tap(game.Screen<RunTabMenuViewController>()->leaderboardsButton.Get());
    game.Frame();
  }
  /// A tap on a tab of the bar; the list shows what it loaded a frame later.
  void TapTab(const Outlet<Tab>& tab) {
    Tap(tab->button.Get());
    game.Frame();
  }
  // A failed ASSERT returns from this helper only, so the calling test goes on with its next line.
  // The tap goes to the button's rectangle on screen rather than to its click handler, which is
  // why the button must first be active along with its parents.
  void Tap(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name();
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
  }
  LeaderboardsTabMenuViewController& Tabs() const { return *game.Screen<LeaderboardsTabMenuViewController>(); }
  /// Which tabs are lit: scores, combo, statistics.
  std::vector<bool> LitTabs() const {
    return {Tabs().scoresleaderboardTab->IsOn(), Tabs().comboleaderboardTab->IsOn(), Tabs().statsTab->IsOn()};
  }
  LeaderboardMenuViewController& List() const { return *game.Screen<LeaderboardMenuViewController>(); }
  // Reads the widgets in child order, so the order of the result is the order on screen. Children
  // without an entry component are skipped. A hidden trophy is reported as an empty string,
  // because its image may still hold a sprite name.
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const Node* node : List().table->GetNode().Children()) {
      const auto* item = node->GetComponent<LeaderboardEntryItem>();
      if (item == nullptr) continue;
      const UiImage* trophy = item->rankImage.Get();
      rows.push_back({item->rankText->text, trophy->GetNode().ActiveSelf() ? trophy->sprite : "", item->nameText->text,
                      item->scoreText->text, item->ownRowMark->GetNode().ActiveSelf()});
    }
    return rows;
  }
  bool Loading() const { return List().loadingIndicator->GetNode().ActiveSelf(); }

  // Declared before the game so that it is destroyed after it: the game runs with a pointer to
  // this client installed.
  LocalGameServiceClient service;
  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
};

TEST(LeaderboardScreensTest, TheRunTabOpensTheTopEntriesRankOneFirstWithTrophiesForTheFirstThree) {
  LeaderboardLaunch launch;
  const std::string me = GameServicesController::Shared().LocalPlayerId();
  ASSERT_FALSE(me.empty());
  // Both scores come from one player and both appear as rows below, so the board lists every
  // posted score, not just a player's best.
  for (const long long highScore : {1200, 4800}) GameServicesController::Shared().PostScoreToLeaderboard("grindvale_high_score", highScore);
  // Two more players of this device.
  Preferences& store = launch.game.engine->Prefs();
  // Each pass poses as another player: the id is stored first, then a new client is installed and
  // signed in, so the score is posted under that id. The client dies at the end of its pass, so
  // another has to be installed before the service is used again.
  for (const auto& [player, score] : std::vector<std::pair<std::string, long long>>{{"Rider-B", 3000}, {"Rider-C", 900}}) {
    store.SetString(LocalGameServiceClient::kPlayerIdKey, player);
    LocalGameServiceClient other;
    GameServiceClient::Install(&other);
    GameServicesController::Shared().Authenticate({});
    GameServicesController::Shared().PostScoreToLeaderboard("grindvale_high_score", score);
  }
  // The first id must be back before signing in again, or the rows of this player would not be
  // marked as own.
  store.SetString(LocalGameServiceClient::kPlayerIdKey, me);
  GameServiceClient::Install(&launch.service);
  GameServicesController::Shared().Authenticate({});

  launch.OpenFromTheRunTab();
  launch.TapTab(launch.Tabs().scoresleaderboardTab);
  ASSERT_TRUE(launch.List().IsHierarchyOpen());
  EXPECT_EQ(launch.LitTabs(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(launch.Loading());
  EXPECT_EQ(launch.Rows(), (std::vector<Row>{{"", "trophy_1", me, "4,800", true},
                                             {"", "trophy_2", "Rider-B", "3,000", false},
                                             {"", "trophy_3", me, "1,200", true},
                                             {"4", "", "Rider-C", "900", false}}));
  // The offset has advanced by the four rows loaded.
  EXPECT_EQ(launch.List().offset, 4);

  // Reopened after the list has grown past what is shown: the top 50, rebuilt from the start.
  for (int score = 5000; score < 5060; ++score) {
    // Sixty more scores, 5000 to 5059, bring the board to 64 entries. The best 50 run from 5059
    // down to 5059 - 49 = 5010, so the four earlier scores drop out of view.
    GameServicesController::Shared().PostScoreToLeaderboard("grindvale_high_score", score);
  }
  launch.game.Screen<LeaderboardsTabMenuViewController>()->Action_Back();
  launch.game.Frame();
  // Opens the list through the services controller this time, not by a tap on a tab.
  GameServicesController::Shared().ShowLeaderboard("grindvale_high_score");
  launch.game.Frames(2);
  const std::vector<Row> rows = launch.Rows();
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front().score, "5,059");
  EXPECT_EQ(rows.back().rank, "50");
  EXPECT_EQ(rows.back().score, "5,010");
}

// The run tab's button opens the statistics, a tab beside the two leaderboards; each tab shows its
// own screen and is the one lit, and the pad reaches every tab and the back button.
TEST(LeaderboardScreensTest, TheTabsSwitchBetweenTheStatisticsAndTheTwoLeaderboards) {
  LeaderboardLaunch launch;
  auto& stats = *launch.game.Screen<PlayerStatsMenuViewController>();
  launch.OpenFromTheRunTab();
  EXPECT_TRUE(stats.IsHierarchyOpen());
  EXPECT_TRUE(launch.Tabs().IsHierarchyOpen()) << "the tab bar stays over the statistics";
  EXPECT_EQ(launch.LitTabs(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(stats.table->GetNode().Children().size(), 7u);

  // The screens get a few frames to settle before the pad focus is woken, and the reachable set is
  // collected from there.
  launch.game.Frames(3);
  ScreenTestGame::WakePadFocus();
  const auto reached = ScreenTestGame::PadReachable();
  LeaderboardsTabMenuViewController& tabs = launch.Tabs();
  // The widgets have different types, so each is cast to the common base to fit in one list. The
  // statistics' leaderboard button is among them because the player is signed in; signed out, it
  // is hidden.
  for (const Component* widget :
       {static_cast<const Component*>(tabs.backButton.Get()), static_cast<const Component*>(tabs.scoresleaderboardTab.Get()),
        static_cast<const Component*>(tabs.comboleaderboardTab.Get()), static_cast<const Component*>(tabs.statsTab.Get()),
        static_cast<const Component*>(stats.leaderboardButton.Get())}) {
    EXPECT_TRUE(reached.count(widget->GetNode().GetComponent<FocusableView>())) << widget->GetNode().Name();
  }

  launch.TapTab(tabs.comboleaderboardTab);
  EXPECT_TRUE(launch.List().IsHierarchyOpen());
  EXPECT_FALSE(stats.IsHierarchyOpen());
  EXPECT_EQ(launch.LitTabs(), (std::vector<bool>{false, true, false}));
  launch.TapTab(tabs.scoresleaderboardTab);
  EXPECT_EQ(launch.LitTabs(), (std::vector<bool>{true, false, false}));
  launch.TapTab(tabs.statsTab);
  EXPECT_TRUE(stats.IsHierarchyOpen());
  EXPECT_EQ(launch.LitTabs(), (std::vector<bool>{false, false, true}));

  launch.Tap(tabs.backButton.Get());
  launch.game.Frame();
  EXPECT_TRUE(launch.game.Screen<RunTabMenuViewController>()->IsHierarchyOpen());
}

// The combo tab shows the best-combo leaderboard, under its own title and in the alternative
// rows; the scores tab goes back to the high scores. Each board keeps its own entries.
TEST(LeaderboardScreensTest, TheComboTabShowsTheBestComboBoardApartFromTheScores) {
  LeaderboardLaunch launch;
  const std::string me = GameServicesController::Shared().LocalPlayerId();
  GameServicesController::Shared().PostScoreToLeaderboard("grindvale_high_score", 25000);
  // Posted lowest first, so the expected order shows that the list sorts by score and not by time
  // of posting.
  for (const long long combo : {800, 3400}) GameServicesController::Shared().PostScoreToLeaderboard("grindvale_best_combo", combo);

  launch.OpenFromTheRunTab();
  launch.TapTab(launch.Tabs().comboleaderboardTab);
  // Exactly two rows: the 25,000 posted to the other board must not appear here.
  EXPECT_EQ(launch.Rows(), (std::vector<Row>{{"", "trophy_1", me, "3,400", true}, {"", "trophy_2", me, "800", true}}));
  EXPECT_EQ(launch.List().title->text, "Best combos");
  // The node name tells which row template was used. The row check above also ensures that this
  // loop has rows to look at.
  for (const Node* row : launch.List().table->GetNode().Children()) EXPECT_EQ(row->Name(), "LeaderboardEntryAlt");

  launch.TapTab(launch.Tabs().scoresleaderboardTab);
  EXPECT_EQ(launch.Rows(), (std::vector<Row>{{"", "trophy_1", me, "25,000", true}}));
  EXPECT_EQ(launch.List().title->text, "Leaderboard");
  for (const Node* row : launch.List().table->GetNode().Children()) EXPECT_EQ(row->Name(), "LeaderboardEntry");
}

TEST(LeaderboardScreensTest, WithSignInRefusedRunsStillPlayAndTheListKeepsItsLoadingIndicator) {
  LeaderboardLaunch launch(/*signInFails=*/true);
  EXPECT_FALSE(GameServicesController::Shared().IsAuthenticated());
  auto& runTab = *launch.game.Screen<RunTabMenuViewController>();
  // Setting the flag starts the run directly, without a tap.
  runTab.isPlaying = true;
  launch.game.Seconds(1.0);
  EXPECT_TRUE(launch.game.Screen<GameplayHUDMenuViewController>()->IsHierarchyOpen()) << "the run starts without the service";

  runTab.Open();
  launch.game.Frame();
  launch.OpenFromTheRunTab();
  EXPECT_FALSE(launch.game.Screen<PlayerStatsMenuViewController>()->leaderboardButton->GetNode().ActiveSelf())
      << "signed out, the statistics offer no leaderboard button";
  launch.game.Frames(3);
  // With the leaderboard button hidden, the focus must land on some other widget that is visible.
  const FocusableView* focused = ScreenTestGame::WakePadFocus();
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->GetNode().ActiveInHierarchy()) << "the pad starts on a button that shows";
  for (const Outlet<Tab>* tab : {&launch.Tabs().scoresleaderboardTab, &launch.Tabs().comboleaderboardTab}) {
    launch.TapTab(*tab);
    // Five frames instead of the single one a filled list needs, so an indicator still showing
    // means that no entries arrived, not that the check came too early.
    launch.game.Frames(5);
    EXPECT_TRUE(launch.Loading());
    EXPECT_TRUE(launch.Rows().empty());
  }
}

}  // namespace
}  // namespace gv
