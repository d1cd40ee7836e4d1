/*
 * Tests the game service that keeps players and leaderboards on the device, in the preferences,
 * and reaches it mostly through the shared controller as the game does. A sign-in comes first,
 * since posting and loading are refused without one. Scores are then posted and read back through
 * the controller, which hands them on with the worst place first, so the best entry is the last
 * one. Several tests write to the preferences directly to set up another player, a full board or
 * damaged text. The service answers within the call, so the helpers can simply return the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "services/gameservices/GameServicesController.h"
#include "services/gameservices/LeaderboardView.h"
#include "services/gameservices/LocalGameServiceClient.h"

namespace gv {
namespace {

class LocalGameServiceTest : public ::testing::Test {
 protected:
  LocalGameServiceTest() { GameServiceClient::Install(&client); }

  // False means either a refused sign-in or a callback that never came.
  bool SignIn() {
    bool answered = false;
    GameServicesController::Shared().Authenticate([&](bool signedIn) { answered = signedIn; });
    return answered;
  }
  // The list stays empty if the load fails, because the controller then skips the callback. An
  // empty board is different: it gives the controller's single "Success" entry.
  std::vector<LeaderboardScore> Top(int count) {
    std::vector<LeaderboardScore> shown;
    GameServicesController::Shared().GetScoresFromLeaderboard("best", count, [&](const auto& scores) { shown = scores; });
    return shown;
  }

  // Declared before the engine so that it is destroyed after it and is still there while the
  // engine shuts down.
  LocalGameServiceClient client;
  Engine engine;
};

TEST_F(LocalGameServiceTest, ThePlayerKeepsOneIdAcrossLaunchesAndTheBoardRanksEveryNewBest) {
  ASSERT_TRUE(SignIn());
  const std::string player = GameServicesController::Shared().LocalPlayerId();
  EXPECT_TRUE(player.starts_with("Rider-")) << player;
  // The run end posts the high score so far: runs of 3000, 1200, 5000 and 5000 again.
  for (const long long highScore : {3000, 3000, 5000, 5000}) GameServicesController::Shared().PostScoreToLeaderboard("best", highScore);
  // Another player of this device (signed in before a reset made a new one) posted in between.
  engine.Prefs().SetString(LocalGameServiceClient::kPlayerIdKey, "Rider-OTHER");
  // A new client plays a new launch and takes up the player id just stored. It needs a sign-in of
  // its own before it can post.
  LocalGameServiceClient otherPlayer;
  GameServiceClient::Install(&otherPlayer);
  ASSERT_TRUE(SignIn());
  GameServicesController::Shared().PostScoreToLeaderboard("best", 4000);
  engine.Prefs().SetString(LocalGameServiceClient::kPlayerIdKey, player);

  // The first player's id has been put back, so this launch must continue as that player and not
  // create a third.
  LocalGameServiceClient nextLaunch;
  GameServiceClient::Install(&nextLaunch);
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(GameServicesController::Shared().LocalPlayerId(), player);
  GameServicesController::Shared().PostScoreToLeaderboard("best", 12345, 77);
  const std::vector<LeaderboardScore> top = Top(50);
  // Six posts leave four entries, 3000, 5000, 4000 and 12345, because repeating a player's best
  // adds nothing.
  ASSERT_EQ(top.size(), 4u);
  // Highest rank number first, as the controller hands them on.
  EXPECT_EQ(top[3].formattedScore, "12,345");
  EXPECT_EQ(top[3].context, 77u);
  EXPECT_EQ(top[3].placement, 1);
  EXPECT_EQ(top[2].formattedScore, "5,000");
  // The other player's 4000 ranks third, between the first player's 5000 and 3000, so both players
  // share one board.
  EXPECT_EQ(top[1].name, "Rider-OTHER");
  EXPECT_EQ(top[0].formattedScore, "3,000");
  EXPECT_EQ(top[0].placement, 4);
  // The board holds four entries here, so the requested count is what limits the answer.
  EXPECT_EQ(Top(2).size(), 2u);
}

TEST_F(LocalGameServiceTest, TheBoardKeepsItsBestEntriesInPostOrderOnATie) {
  ASSERT_TRUE(SignIn());
  std::string board = "[";
  // Fills the board to its limit with scores falling by one from 1000, so entry 10 holds 990. The
  // comma is put before every row but the first, which keeps the text valid JSON.
  for (int i = 0; i < LocalGameServiceClient::kKeptEntries; ++i) {
    board += std::string(i ? "," : "") + "[\"Rider-" + std::to_string(i) + "\"," + std::to_string(1000 - i) + ",\"\"]";
  }
  engine.Prefs().SetString(std::string(LocalGameServiceClient::kLeaderboardKeyPrefix) + "best", board + "]");
  GameServicesController::Shared().PostScoreToLeaderboard("best", 990);
  // Asks for ten more than the board may keep, so the size found is the board's own limit and not
  // the requested count.
  const std::vector<LeaderboardScore> top = Top(LocalGameServiceClient::kKeptEntries + 10);
  ASSERT_EQ(top.size(), static_cast<size_t>(LocalGameServiceClient::kKeptEntries)) << "the worst entry drops out";
  EXPECT_EQ(top.back().name, "Rider-0");
  // Place p sits at index size - p. Rider-0 to Rider-9 score above 990, so Rider-10 holds place 11
  // and the new post of the same score follows at 12.
  const LeaderboardScore& tenth = top[top.size() - 11];
  const LeaderboardScore& eleventh = top[top.size() - 12];
  EXPECT_EQ(tenth.name, "Rider-10") << "the earlier post of 990 keeps the better place";
  EXPECT_EQ(eleventh.name, GameServicesController::Shared().LocalPlayerId());
  EXPECT_EQ(eleventh.placement, 12);
}

TEST_F(LocalGameServiceTest, SignedOutNothingIsPostedOrLoaded) {
  // Installed over the fixture's client, so each call below goes to a service that turns the
  // sign-in down.
  LocalGameServiceClient refusing(/*signInFails=*/true);
  GameServiceClient::Install(&refusing);
  EXPECT_FALSE(SignIn());
  EXPECT_TRUE(DevLog::Contains("Authenticate is failed!"));
  GameServicesController::Shared().PostScoreToLeaderboard("best", 500);
  EXPECT_TRUE(DevLog::Contains("Score Report failed!"));
  bool answered = false;
  GameServicesController::Shared().GetScoresFromLeaderboard("best", 50, [&](const auto&) { answered = true; });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(DevLog::Contains("Score Load failed!: NotAuthenticated"));
  // A refused sign-in must not leave a new player id behind in the preferences.
  EXPECT_FALSE(engine.Prefs().HasKey(LocalGameServiceClient::kPlayerIdKey));
}

TEST_F(LocalGameServiceTest, AnUnreadableStoredBoardIsALogLineAndStartsEmpty) {
  ASSERT_TRUE(SignIn());
  // Three kinds of damage: text that is not JSON, valid JSON with a word where the score belongs,
  // and valid JSON with an object in place of the list.
  for (const char* damaged : {"{not json", "[[\"a\",\"ten\",\"\"]]", "{\"entries\":[]}"}) {
    engine.Prefs().SetString(std::string(LocalGameServiceClient::kLeaderboardKeyPrefix) + "best", damaged);
    // Emptied in each round, so every damaged text has to produce its own log line.
    DevLog::Clear();
    const std::vector<LeaderboardScore> top = Top(50);
    // The single entry is the controller's answer to an empty board, not a score rescued from the
    // damaged text.
    ASSERT_EQ(top.size(), 1u) << damaged;
    EXPECT_EQ(top[0].name, "Success") << damaged;
    EXPECT_TRUE(DevLog::Contains("the stored leaderboard is unreadable")) << damaged;
  }
  // The last damaged text is still stored at this point, so the post must begin a new board
  // instead of failing on it.
  GameServicesController::Shared().PostScoreToLeaderboard("best", 10);
  EXPECT_EQ(Top(50).at(0).formattedScore, "10");
}

TEST_F(LocalGameServiceTest, ShowingTheLeaderboardsOpensTheGamesOwnScreen) {
  struct Screen final : LeaderboardView {
    void ShowLeaderboards() override { ++shown; }
    int shown = 0;
  } screen;
  // With no screen installed the request ends as a log line. Only the second request, after the
  // install, reaches the view, hence the count of 1.
  GameServicesController::Shared().ShowLeaderboard("best");
  EXPECT_TRUE(DevLog::Contains("no leaderboard screen"));
  LeaderboardView::Install(&screen);
  GameServicesController::Shared().ShowLeaderboard("best");
  EXPECT_EQ(screen.shown, 1);
}

// Groups are counted from the right: 999 needs no comma and 1000 is the first that does. The sign
// stays outside the grouping, so -45000 becomes -45,000.
TEST(LocalGameServiceScoreTest, ScoresAreShownWithTheirThousandsGrouped) {
  const std::vector<std::pair<long long, std::string>> cases{
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45000, "-45,000"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(LocalGameServiceClient::FormatScore(score), text);
}

}  // namespace
}  // namespace gv
