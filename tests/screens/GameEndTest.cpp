#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundPlayer.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/MissionsController.h"
#include "progression/RecordingAnalyticsReporter.h"
#include "run/control/GameplayController.h"
#include "services/ads/GoogleAdsController.h"
#include "services/gameservices/GameServiceClient.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/services/ScriptedAdsClient.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/settings/ReviewMenuViewController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

/// What a finished run leaves on its skater.
struct RunResult {
  int score = 0;
  int coins = 0;
  int bestCombo = 0;
  float totalGrind = 0.0f;
  float totalManual = 0.0f;
  int longestGrind = 0;
  int tricks = 0;
  int multiplier = 0;
  int bails = 0;
};

/// A game service that takes every score post and keeps it.
class ScorePostsClient final : public GameServiceClient {
 public:
  struct Post {
    std::string leaderboardId;
    long long score = 0;
    bool operator==(const Post&) const = default;
  };

  void Activate(bool /*debugLogging*/) override {}
  void AuthenticateLocalPlayer(std::function<void(bool)> answer) override { answer(true); }
  GameServicePlayer LocalPlayer() const override { return {"player-1", "Local Skater", true, false}; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& /*tag*/,
                   std::function<void(bool)> answer) override {
    posts.push_back({leaderboardId, score});
    answer(true);
  }
  void LoadTopScores(const std::string& /*leaderboardId*/, int /*count*/,
                     std::function<void(const GameServiceScores&)> /*answer*/) override {}
  void ShowLeaderboards() override {}

  std::vector<Post> posts;
};

/// The run-end screen in a tree with the popup and the screens it leads to, on the shipped main
/// scene; runs are ended by the revive offer's "Game_End" segue.
class GameEndTest : public ::testing::Test {
 protected:
  GameEndTest() {
    AdsClient::Install(&ads);
    GameServiceClient::Install(&gameService);
    AnalyticsReporter::Install(&analytics);
    GoogleAdsController::Shared().Initialize();
    menu = &game.LoadMenu({"ui/screens/game-end", "ui/screens/objectives-popup", "ui/screens/gameplay-hud",
                           "ui/screens/run-tab"});
    // Links find only active screens, and every screen is active until the menu starts.
    gameEndSegue.Load(game.engine->GetScene());
    missionsFromHomeSegue.Load(game.engine->GetScene());
    game.Frame();
    root = menu->Find("Root")->GetComponent<MenuViewController>();
    screen = game.Screen<GameEndMenuViewController>();
    popup = game.Screen<ObjectivesPopupMenuViewController>();
    // Fresh missions that nothing in these runs completes, unless a test says otherwise.
    SetMissions({"11|2|99|0", "14|2|999|0", "12|2|99999|0"});
  }

  static GameData& Data() { return *GameData::Shared(); }
  static Player& Skater() { return *GameplayController::Shared()->player.Get(); }

  void SetMissions(const std::vector<std::string>& texts) {
    DB::BatchSave(Data(), [&] {
      for (size_t i = 0; i < texts.size(); ++i) Data().MissionsData.SetValue(std::to_string(i), texts[i]);
    });
    MissionsController::Shared().Initialize();
  }

  /// Leaves the run's skater with the result and enters the run end as the revive offer does.
  void EndRun(const RunResult& run) {
    Player& skater = Skater();
    PlayerPoints& points = skater.points;
    points.score = run.score;
    points.bestComboPoints = run.bestCombo;
    points.totalGrindDistanceInGame = run.totalGrind;
    points.totalManualDistanceInGame = run.totalManual;
    points.longestGrindDistanceInGame = run.longestGrind;
    points.tricksPerformedInGame = run.tricks;
    points.highestMultiplierInGame = run.multiplier;
    points.totalBailsInGame = run.bails;
    skater.coins = run.coins;
    EnterRunEnd();
  }
  /// Enters the run end as the revive offer does, with whatever the run left on its skater.
  void EnterRunEnd() {
    // Runs last longer than the spacing between two interstitials.
    GoogleAdsController::Shared().showDelay = GoogleAdsController::minShowDelay + 1.0f;
    root->PerformSegue(gameEndSegue);
    game.Frame();
  }
  /// The scores posted to the leaderboard, in order.
  std::vector<long long> PostsTo(std::string_view leaderboardId) const {
    std::vector<long long> scores;
    for (const ScorePostsClient::Post& post : gameService.posts) {
      if (post.leaderboardId == leaderboardId) scores.push_back(post.score);
    }
    return scores;
  }

  /// A touch on the middle of a button, as a player's finger gives it.
  void TapOn(const UiButton& button) {
    const UiCanvas* canvas = UiCanvas::Of(button.GetNode());
    const Vec3 centre = button.GetNode().GetComponent<RectTransform>()->WorldCenter();
    game.Tap(Vec2{centre.x, centre.y} * canvas->ScaleFactor());
  }

  std::vector<std::string> EventArgs(const std::string& name) const {
    std::vector<std::string> args;
    for (const AnalyticsEvent& event : analytics.events) {
      if (event.fullname == name) args.push_back(event.args.empty() ? "" : event.args[0]);
    }
    return args;
  }

  testing::ScriptedAdsClient ads;  // before the game: the engine's controllers call it until the end
  ScorePostsClient gameService;
  RecordingAnalyticsReporter analytics;
  testing::ScreenTestGame game;
  Node* menu = nullptr;
  MenuViewController* root = nullptr;
  GameEndMenuViewController* screen = nullptr;
  ObjectivesPopupMenuViewController* popup = nullptr;
  MenuSegue<GameEndMenuViewController> gameEndSegue{"Game_End"};
  MenuSegue<ObjectivesPopupMenuViewController> missionsFromHomeSegue;  ///< as the run tab's missions button
};

// A run is settled once, in full, when the revive offer ends it; coming back to the screen by any
// other way (a link back from the objectives screens) banks nothing again.
TEST_F(GameEndTest, TheRunIsSettledOnceAndReturningAddsNothing) {
  const testing::FailOnDevLogErrors noErrors;
  DB::BatchSave(Data(), [] {
    Data().CoinAmount.SetValue(100);
    Data().HighScore.SetValue(9000);
  });
  EndRun({.score = 7000, .coins = 37, .bestCombo = 1200});

  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(Data().CoinAmount.Value(), 137);
  EXPECT_EQ(Data().HighScore.Value(), 9000) << "a lower score keeps the saved high score";
  EXPECT_EQ(Data().StatTotalScore.Value(), 7000);
  EXPECT_EQ(Data().GamesPlayed.Value(), 1);
  EXPECT_EQ(gameService.posts, (std::vector<ScorePostsClient::Post>{{"grindvale_high_score", 9000},
                                                                     {"grindvale_best_combo", 1200}}))
      << "the high score is posted, not the run's score, and the best combo beside it";
  EXPECT_EQ(screen->scoreText->text, "7000");
  EXPECT_EQ(screen->bestComboText->text, "1200");
  EXPECT_EQ(screen->coinsText->text, "37");
  EXPECT_EQ(dynamic_cast<SoundRecorder&>(SoundPlayer::Shared()).music, MusicType::Menu);

  // The statistics rows, in their order, with their texts.
  const std::vector<std::string> labels = {"Distance", "Grinds", "Grabs", "Flip tricks", "Manuals"};
  const std::vector<Node*> rows = screen->statTable->GetNode().Children();
  ASSERT_EQ(rows.size(), labels.size());
  EXPECT_EQ(screen->statItemCount, 5);
  for (size_t i = 0; i < rows.size(); ++i) {
    const GameStatItem* item = rows[i]->GetComponent<GameStatItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->statName->text, labels[i]);
  }
  // The skater and its board stand on the screen, the shadow under the skater's hips.
  ASSERT_NE(screen->currentCharacter.Get(), nullptr);
  ASSERT_NE(screen->currentBoard.Get(), nullptr);
  ASSERT_NE(screen->shadowTransform->Target(), nullptr);
  EXPECT_EQ(screen->shadowTransform->Target()->Name(), "Hips");
  const size_t shownUnderRoot = screen->characterRoot->GetNode().Children().size();

  MenuSegue<GameEndMenuViewController> back;  // as the objectives screens link back
  back.Load(game.engine->GetScene());
  popup->PerformSegue(back);
  game.Frames(3);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(Data().CoinAmount.Value(), 137);
  EXPECT_EQ(Data().GamesPlayed.Value(), 1);
  EXPECT_EQ(gameService.posts.size(), 2u);

  // The next run replaces the models rather than adding to them; a better score is kept.
  EndRun({.score = 9500, .coins = 3});
  EXPECT_EQ(screen->characterRoot->GetNode().Children().size(), shownUnderRoot);
  EXPECT_EQ(Data().HighScore.Value(), 9500);
  EXPECT_EQ(PostsTo("grindvale_high_score").back(), 9500);
  EXPECT_EQ(Data().StatTotalScore.Value(), 16500);
  EXPECT_EQ(Data().CoinAmount.Value(), 140);
}

// The combo board gets the player's best combo at every run end, once: the run's best combo, not
// its last one, and never less than an earlier run's best. A player who has never banked a combo
// has no entry.
TEST_F(GameEndTest, EveryRunEndPostsThePlayersBestComboOnce) {
  EndRun({.score = 400});
  EXPECT_EQ(PostsTo("grindvale_high_score"), std::vector<long long>{400});
  EXPECT_TRUE(PostsTo("grindvale_best_combo").empty());

  PlayerPoints& points = Skater().points;
  const auto bank = [&points](int flips) {
    for (int i = 0; i < flips; ++i) points.RecordFlipTrick();
    points.CompleteCombo(/*isStumble=*/false, /*isFail=*/false);
    return points.bestComboPoints;
  };
  const int best = bank(3);
  ASSERT_GT(best, 0);
  ASSERT_EQ(bank(1), best) << "the small combo last leaves the run's best as it was";
  EnterRunEnd();
  EXPECT_EQ(PostsTo("grindvale_best_combo"), std::vector<long long>{best});

  EndRun({.bestCombo = best / 2});
  EndRun({.bestCombo = best + 1});
  EXPECT_EQ(PostsTo("grindvale_best_combo"), (std::vector<long long>{best, best, best + 1}));
  EXPECT_EQ(PostsTo("grindvale_high_score").size(), 4u);
}

// The best, longest and highest figures keep the maximum, the totals add up, and the distances
// are rounded to whole metres with halves to the even neighbour.
TEST_F(GameEndTest, LifetimeStatisticsKeepMaximaAndAddTotalsRoundedHalfToEven) {
  EndRun({.bestCombo = 900, .totalGrind = 12.5f, .totalManual = 13.5f, .longestGrind = 40, .tricks = 6,
          .multiplier = 4, .bails = 1});
  EXPECT_EQ(Data().StatTotalGrindDistance.Value(), 12);
  EXPECT_EQ(Data().StatTotalManualDistance.Value(), 14);

  EndRun({.bestCombo = 500, .totalGrind = 13.5f, .totalManual = 0.4f, .longestGrind = 25, .tricks = 3,
          .multiplier = 6, .bails = 1});
  EXPECT_EQ(Data().StatTotalGrindDistance.Value(), 26);
  EXPECT_EQ(Data().StatTotalManualDistance.Value(), 14);
  EXPECT_EQ(Data().StatBestCombo.Value(), 900);
  EXPECT_EQ(Data().StatLongestGrind.Value(), 40);
  EXPECT_EQ(Data().StatTricksPerformed.Value(), 9);
  EXPECT_EQ(Data().StatHighestMultiplier.Value(), 6);
  EXPECT_EQ(Data().StatTotalBails.Value(), 2);
}

TEST_F(GameEndTest, TheScoreEventNamesTheScoresBucket) {
  const struct {
    int score;
    const char* bucket;
  } cases[] = {{0, "0_50000"}, {50000, "0_50000"}, {50001, "50000_100000"}, {100000, "50000_100000"},
               {100001, "100000_plus"}};
  for (const auto& c : cases) {
    EndRun({.score = c.score});
    EXPECT_EQ(EventArgs("game_score").back(), c.bucket) << c.score;
  }
  EXPECT_EQ(EventArgs("game_score").size(), std::size(cases));
}

// Runs played are reported at every 5th run up to 50, every 10th up to 500, every 20th above.
TEST_F(GameEndTest, GamesPlayedIsReportedAtItsMilestones) {
  const struct {
    int gamesPlayed;
    bool reported;
  } cases[] = {{1, false}, {5, true},    {25, true},   {49, false},  {50, true},   {55, false}, {60, true},
               {500, true}, {510, false}, {520, true}, {530, false}, {540, true}};
  for (const auto& c : cases) {
    DB::BatchSave(Data(), [&] { Data().GamesPlayed.SetValue(c.gamesPlayed - 1); });
    analytics.events.clear();
    EndRun({});
    const std::vector<std::string> reported = EventArgs("games_played");
    EXPECT_EQ(reported, c.reported ? std::vector<std::string>{std::to_string(c.gamesPlayed)} : std::vector<std::string>{})
        << c.gamesPlayed;
  }
}

// First run end: no review yet and the interstitial's turn not come; second: the review prompt
// (once, saved) over the run end, which hides its skater, and no interstitial; then an
// interstitial on every second run end.
TEST_F(GameEndTest, TheReviewComesAtTheSecondRunEndAndInterstitialsEverySecondOneAfter) {
  const struct {
    bool reviewAsked;
    bool promptOpens;
    int interstitials;
  } expected[] = {{false, false, 0}, {true, true, 0}, {true, false, 1}, {true, false, 1}, {true, false, 2}};
  auto* review = game.Screen<ReviewMenuViewController>();
  for (size_t i = 0; i < std::size(expected); ++i) {
    EndRun({});
    ads.CloseShownAd();  // the player leaves the interstitial, and the next one loads
    EXPECT_EQ(Data().DidShowReview.Value(), expected[i].reviewAsked) << "run end " << i + 1;
    EXPECT_EQ(review->IsHierarchyOpen(), expected[i].promptOpens) << "run end " << i + 1;
    EXPECT_EQ(ads.interstitialsShown, expected[i].interstitials) << "run end " << i + 1;
    if (review->IsOpen()) {
      EXPECT_FALSE(screen->characterRoot->GetNode().ActiveSelf()) << "the prompt hides the run end's skater";
      TapOn(*review->noButton.Get());
      EXPECT_FALSE(review->IsOpen());
    }
  }
}

// A one-run mission's progress ends with its run; a mission over several runs keeps and stores it.
TEST_F(GameEndTest, AOneRunMissionDoesNotCompleteAcrossTwoRuns) {
  SetMissions({"2|1|10000|0", "1|2|25000|0", "11|2|99|0"});  // PointsOneRun, Points, Bail
  MissionsController& missions = MissionsController::Shared();
  missions.ReportDistancePoints(6000);
  EndRun({.score = 6000});
  missions.ReportDistancePoints(6000);
  EXPECT_FALSE(missions.IsMissionComplete(0));
  EXPECT_EQ(missions.GetMission(0)->progress, 6000);
  EXPECT_EQ(Data().MissionsData.GetValue("1"), "1|2|25000|6000") << "stored at the first run end";
  EXPECT_EQ(missions.GetMission(1)->progress, 12000);
}

// Opened by the run end with two completed missions (levels 0 and 3) the popup shows their 475
// coins at once, slides the completed panels out, pays 200 + 275 once, slides new missions in,
// shows the reward, and only its continue button leaves it; the run end then stays put.
TEST_F(GameEndTest, ThePopupCashesCompletedMissionsInOnce) {
  const testing::FailOnDevLogErrors noErrors;
  DB::BatchSave(Data(), [] {
    Data().CoinAmount.SetValue(1000);
    Data().MissionTypeLevels.SetValue("11", 3);
  });
  SetMissions({"14|2|50|50", "12|2|99999|10", "11|2|4|4"});  // Coins done, Travel open, Bail done (level 3)
  EndRun({.coins = 5});
  game.Frame();  // the run end sees the completed missions
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_TRUE(popup->isGameEndMenu);
  EXPECT_TRUE(screen->IsOpen()) << "the popup opens over the run end";
  EXPECT_EQ(screen->extraCoinsText->text, "+ 475");
  EXPECT_TRUE(screen->extraCoinsText->GetNode().ActiveSelf());
  EXPECT_FALSE(popup->backButton->GetNode().ActiveSelf());
  EXPECT_FALSE(screen->characterRoot->GetNode().ActiveSelf()) << "the models hide under the popup";
  EXPECT_EQ(Data().CoinAmount.Value(), 1005);

  game.Seconds(1.5);  // halfway through the slide out
  const auto panelX = [&](int slot) { return popup->missionPanels[static_cast<size_t>(slot)]->rectTransform->anchoredPosition.x; };
  EXPECT_GT(panelX(0), 100.0f);
  EXPECT_EQ(panelX(1), 0.0f) << "an open mission stays";
  EXPECT_EQ(Data().CoinAmount.Value(), 1005) << "nothing is paid before the panels are out";

  game.Seconds(3.0);
  EXPECT_EQ(Data().CoinAmount.Value(), 1480);
  EXPECT_FALSE(popup->cashIn.missionsComplete);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FALSE(MissionsController::Shared().IsMissionComplete(slot)) << slot;
    EXPECT_EQ(panelX(slot), 0.0f) << slot;
  }
  EXPECT_EQ(Data().MissionTypeLevels.GetValue("14", 0), 1);
  EXPECT_EQ(Data().MissionTypeLevels.GetValue("11", 0), 4);
  EXPECT_TRUE(popup->coinRewardPanel->GetNode().ActiveSelf());
  EXPECT_EQ(popup->coinRewardAmountText->text, "475");
  // A pad reaches the continue button, and not the run end's buttons under the popup.
  const FocusController& focus = FocusController::Shared();
  FocusableView* continueView = popup->continueButton->GetNode().GetComponent<FocusableView>();
  EXPECT_EQ(focus.currentDefaultFocusableView, continueView);
  EXPECT_EQ(focus.CurrentFocusableViews, std::vector<FocusableView*>{continueView});

  game.Button("Cancel", true);
  game.Frame();
  game.Button("Cancel", false);
  EXPECT_TRUE(popup->IsOpen()) << "the back input does not leave a popup opened by the run end";

  TapOn(*popup->continueButton.Get());
  game.Seconds(1.0);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_TRUE(screen->characterRoot->GetNode().ActiveSelf());
  EXPECT_EQ(Data().CoinAmount.Value(), 1480);
}

// Opened from home with nothing to cash in, the popup only shows the missions and the back button
// (or the back input) leaves it.
TEST_F(GameEndTest, ThePopupOpenedFromHomeWithNothingCompleteClosesByBack) {
  root->PerformSegue(missionsFromHomeSegue);
  game.Seconds(4.5);
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_FALSE(popup->isGameEndMenu);
  EXPECT_FALSE(popup->cashIn.missionsComplete);
  EXPECT_FALSE(popup->coinRewardPanel->GetNode().ActiveSelf());
  EXPECT_EQ(popup->missionPanels[0]->descriptionText->text, "Bail 99x");
  ASSERT_TRUE(popup->backButton->GetNode().ActiveSelf());
  game.Button("Cancel", true);
  game.Frame();
  game.Button("Cancel", false);
  EXPECT_FALSE(popup->IsOpen());
}

// Restart plays the run again from the HUD; home resets the run and goes to the run tab, with the
// interstitial of the way home.
TEST_F(GameEndTest, RestartAndHomeLeaveForTheirScreens) {
  EndRun({});
  TapOn(*screen->restartButton.Get());
  EXPECT_TRUE(game.Screen<GameplayHUDMenuViewController>()->IsOpen());
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(EventArgs("game_restart").size(), 1u);
  EXPECT_EQ(dynamic_cast<SoundRecorder&>(SoundPlayer::Shared()).music, MusicType::Gameplay);

  EndRun({});  // the second run end asks for a rating first
  TapOn(*game.Screen<ReviewMenuViewController>()->noButton.Get());
  EndRun({});
  ads.CloseShownAd();
  const int shownBefore = ads.interstitialsShown;
  GoogleAdsController::Shared().showDelay = GoogleAdsController::minShowDelay + 1.0f;
  TapOn(*screen->quitButton.Get());
  EXPECT_TRUE(game.Screen<RunTabMenuViewController>()->IsOpen());
  EXPECT_EQ(ads.interstitialsShown, shownBefore + 1) << "the way home shows an interstitial";
}

}  // namespace
}  // namespace gv
