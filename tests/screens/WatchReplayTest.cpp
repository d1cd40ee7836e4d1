#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/prefs/MemoryPreferences.h"
#include "persistence/DB.h"
#include "persistence/DataBase.h"
#include "persistence/GameData.h"
#include "run/control/GameplayController.h"
#include "run/replay/RunStartState.h"
#include "run/replay/WatchedReplay.h"
#include "services/ads/GoogleAdsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/services/ScriptedAdsClient.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"

namespace gv {
namespace {

/// The run's screens and the run end under a plain root, on a store in memory the test reads
/// whole, on the shipped course; a run played from the HUD until it crashes and the revive offer
/// runs out.
class WatchReplayTest : public ::testing::Test {
 protected:
  WatchReplayTest() : game(540, 1170, testing::ScreenTestGame::Start::RunsOnly, TakeStore(), "") {
    AdsClient::Install(&ads);
    GoogleAdsController::Shared().Initialize();
    game.LoadMenu({"ui/screens/gameplay-hud", "ui/screens/gameplay-countdown", "ui/screens/pause",
                   "ui/screens/gameplay-revive", "ui/screens/gameplay-headstart", "ui/screens/gameplay-score-booster",
                   "ui/screens/game-end", "ui/screens/objectives-popup", "ui/screens/run-tab",
                   "ui/screens/not-enough-coins"});
    game.Frame();
    run = GameplayController::Shared();
    screen = game.Screen<GameEndMenuViewController>();
    DB::BatchSave(Data(), [] { GameData::Shared()->CoinAmount.SetValue(1500); });
  }

  static GameData& Data() { return *GameData::Shared(); }
  Player& Skater() { return *run->player.Get(); }

  /// Plays frames until the run end opens; false if it does not within `seconds`.
  bool PlayToRunEnd(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      if (screen->IsOpen()) return true;
      game.Frame();
    }
    return screen->IsOpen();
  }

  /// A ride of a few inputs that then rides straight on into what stands in its way.
  void RideARun() {
    run->StartGame();
    game.Frames(30);
    run->UpdateHorizontalInput(0.6f);
    game.Frames(40);
    run->UpdateHorizontalInput(-0.3f);
    run->MovePlayerUp();
    game.Frames(50);
    run->UpdateHorizontalInput(0.0f);
    ASSERT_TRUE(PlayToRunEnd(600.0)) << "the run never ended";
  }

  void WatchReplay() {
    UiButton* button = screen->watchReplayButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << "the run end offers no replay";
    button->Click();
    game.Frame();
    ASSERT_TRUE(WatchedReplay::Shared().IsPlaying());
    ASSERT_TRUE(game.Screen<GameplayHUDMenuViewController>()->IsOpen());
  }

  /// The whole store, and the start-state values the run reads as the game data reads them.
  struct SavedState {
    PreferenceValues::Map store;
    RunStartState::SavedValues startState;
  };
  static SavedState Saved() { return {store->Values(), RunStartState::Capture(Data())}; }
  /// Every stored value as it was (the play-time stamp aside, which counts on by itself); a key
  /// stored since may only be a start-state value the game data read already as it is stored now.
  static void ExpectSavedUnchanged(const SavedState& before, const std::string& what) {
    const PreferenceValues::Map now = store->Values();
    for (const auto& [key, value] : before.store) {
      if (key == DataBase::kTimeStampKey) continue;
      const auto found = now.find(key);
      EXPECT_TRUE(found != now.end() && found->second == value) << what << " changed the stored " << key;
    }
    EXPECT_EQ(RunStartState::Capture(Data()), before.startState) << what;
    for (const auto& [key, value] : now) {
      if (before.store.contains(key)) continue;
      const bool startStateKey = std::any_of(before.startState.begin(), before.startState.end(),
                                             [&](const auto& entry) { return entry.first == key; });
      EXPECT_TRUE(startStateKey) << what << " stored " << key;
    }
  }

  static std::unique_ptr<Preferences> TakeStore() {
    auto memory = std::make_unique<MemoryPreferences>();
    store = memory.get();
    return memory;
  }

  static inline MemoryPreferences* store = nullptr;
  testing::ScriptedAdsClient ads;  // before the game: the engine's controllers call it until the end
  testing::ScreenTestGame game;
  GameplayController* run = nullptr;
  GameEndMenuViewController* screen = nullptr;
};

TEST_F(WatchReplayTest, TheReplayRidesToTheRunsScoreAndDistanceAndReturnsToTheRunEndSettlingNothing) {
  RideARun();
  const int score = Skater().points.score;
  const float distance = Skater().points.distanceTraveled;
  const std::string shownScore = screen->scoreText->text;
  ASSERT_GT(score, 0);
  const SavedState saved = Saved();
  const int interstitialsBefore = ads.interstitialsShown;

  WatchReplay();
  EXPECT_LT(Skater().points.score, score) << "the replay starts a fresh run";
  // The player's own touches do nothing to a replayed run.
  run->MovePlayerUp();
  run->UpdateHorizontalInput(-1.0f);
  ASSERT_TRUE(PlayToRunEnd(600.0)) << "the replay never came back to the run end";

  EXPECT_FALSE(WatchedReplay::Shared().IsPlaying());
  EXPECT_EQ(Skater().points.score, score);
  EXPECT_EQ(Skater().points.distanceTraveled, distance);
  EXPECT_EQ(screen->scoreText->text, shownScore);
  ExpectSavedUnchanged(saved, "watching the replay");
  EXPECT_EQ(ads.interstitialsShown, interstitialsBefore);

  // The run end still offers the same replay, and it plays the same again.
  WatchReplay();
  ASSERT_TRUE(PlayToRunEnd(600.0));
  EXPECT_EQ(Skater().points.score, score);
}

TEST_F(WatchReplayTest, AWindowWhoseFramesComeAtOtherTimesStillShowsTheRideAsRecorded) {
  RideARun();
  const int score = Skater().points.score;
  const float distance = Skater().points.distanceTraveled;
  screen->watchReplayButton->Click();
  // The window runs the recorded frames while there are any, its own 20-fps frames after.
  WatchedReplay& replay = WatchedReplay::Shared();
  for (int frame = 0; frame < 36000 && !screen->IsOpen(); ++frame) {
    if (!replay.RunNextFrame(*game.engine)) game.Frame(0.05f);
  }
  ASSERT_TRUE(screen->IsOpen());
  EXPECT_EQ(Skater().points.score, score);
  EXPECT_EQ(Skater().points.distanceTraveled, distance);
}

TEST_F(WatchReplayTest, PausingSkipsTheReplayBackToTheRunEndAndTheNextRunIsThePlayersAgain) {
  RideARun();
  const std::string shownScore = screen->scoreText->text;
  const SavedState saved = Saved();
  WatchReplay();
  game.Frames(90);
  game.Screen<GameplayHUDMenuViewController>()->Action_Pause();
  game.Frame();

  EXPECT_FALSE(WatchedReplay::Shared().IsPlaying());
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->scoreText->text, shownScore);
  ExpectSavedUnchanged(saved, "skipping the replay");

  screen->Action_Restart();
  game.Frames(2);
  run->StartGame();
  game.Frames(2);
  EXPECT_TRUE(Skater().IsRunning()) << "after a replay the HUD's calls act again";
}

TEST_F(WatchReplayTest, ARecordedReviveReplaysFreeAtItsTickAndTheOfferTakesNoTapsDuringTheReplay) {
  auto* revive = game.Screen<GameplayReviveMenuViewController>();
  const auto playToReviveOffer = [&] {
    for (int frame = 0; frame < 600 * 60 && !revive->IsOpen(); ++frame) game.Frame();
    return revive->IsOpen();
  };
  run->StartGame();
  ASSERT_TRUE(playToReviveOffer());
  game.Frames(60);  // the player thinks a second about it
  revive->Action_Buy();
  const uint32_t revivedBefore = run->Ticks();
  ASSERT_FALSE(Skater().HasLost()) << "the player's revive";
  ASSERT_TRUE(PlayToRunEnd(600.0));
  const SavedState saved = Saved();

  WatchReplay();
  ASSERT_TRUE(playToReviveOffer());
  revive->Action_Buy();
  game.Frame();
  EXPECT_TRUE(Skater().HasLost()) << "a tap revived the replayed run";
  ExpectSavedUnchanged(saved, "a tap on the offer during the replay");
  while (Skater().HasLost() && run->Ticks() <= revivedBefore) game.Frame();
  EXPECT_FALSE(Skater().HasLost()) << "the recorded revive was not replayed in the frame it acted in";
  ASSERT_TRUE(PlayToRunEnd(600.0));
  EXPECT_FALSE(WatchedReplay::Shared().IsPlaying());
  ExpectSavedUnchanged(saved, "the replayed revive");
}

}  // namespace
}  // namespace gv
