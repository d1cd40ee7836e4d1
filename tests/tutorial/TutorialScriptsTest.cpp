// The shipped tutorial scripts played through the screens as the simulator plays them: a clean
// pass through every step, and one with a player's mistakes, each put right by its rewind. Both
// end in the first main run with the player no longer new.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/InputScript.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"
#include "tests/tutorial/TutorialTestGame.h"

namespace gv::testing {
namespace {

/// A time the course jumped back under the skater while a step stayed open.
struct Rewind {
  std::string step;
  std::string why;  ///< "crash", "mistake zone" or "help"
  bool operator==(const Rewind&) const = default;
};

struct Played {
  std::vector<std::string> screens;  ///< each screen opened, in order, without repeats
  std::vector<Rewind> rewinds;
  bool mainRunStarted = false;
  std::string error;
};

Played Play(const std::string& scriptName, double seconds) {
  TutorialTestGame game(540, 1170, false);
  Played played;
  std::optional<InputScript> script = InputScript::Load(std::string(GV_SIM_SCRIPTS) + "/" + scriptName, played.error);
  if (!script) return played;
  float lastZ = game.CourseZ();
  bool lost = false;
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
    const std::string before = game.OpenScreen();
    if (!PlayScriptedFrame(*game.engine, &*script, played.error)) break;
    const std::string open = game.OpenScreen();
    if (!open.empty() && (played.screens.empty() || played.screens.back() != open)) played.screens.push_back(open);
    const bool tutorial = SceneController::Shared()->currentGameType == GameType::Tutorial;
    const float z = game.CourseZ();
    if (tutorial && open == before && z < lastZ - 1.0f) {
      const char* why = lost ? "crash" : (z == 630.0f ? "mistake zone" : "help");
      played.rewinds.push_back({open, why});
    }
    lastZ = z;
    lost = GameplayTutorialController::Shared() != nullptr && game.Skater().HasLost();
    const GameplayController* run = GameplayController::Shared();
    played.mainRunStarted |= open == "GameplayHUD" && run != nullptr && run->player->IsRunning();
  }
  EXPECT_FALSE(GameData::Shared()->NewUser.Value()) << scriptName;
  return played;
}

const std::vector<std::string> kEveryStepThenTheRun{
    "Splash",         "Loading",           "VerifyAnalytics", "TutorialStart", "TutorialJump", "TutorialKickFlip",
    "TutorialGrabTrick", "TutorialManual", "TutorialSteer",   "RunTab",        "GameplayHUD"};

TEST(TutorialScriptsTest, ThePassDoesEveryStepFirstTimeAndEndsInTheFirstMainRun) {
  const Played played = Play("tutorial-pass.jsonl", 44.0);
  ASSERT_EQ(played.error, "");
  EXPECT_EQ(played.screens, kEveryStepThenTheRun);
  EXPECT_EQ(played.rewinds, std::vector<Rewind>{});
  EXPECT_TRUE(played.mainRunStarted);
}

TEST(TutorialScriptsTest, MistakesAreEachPutRightByTheirRewindAndTheTutorialStillCompletes) {
  // A tap where a swipe was asked for grabs nothing: the help button sends the skater back to
  // try the jump again. Riding straight on crashes into the crates; riding past the coins meets
  // the mistake zone.
  const Played played = Play("tutorial-mistakes.jsonl", 73.0);
  ASSERT_EQ(played.error, "");
  EXPECT_EQ(played.screens, kEveryStepThenTheRun);
  EXPECT_EQ(played.rewinds, (std::vector<Rewind>{{"TutorialGrabTrick", "help"},
                                                 {"TutorialSteer", "crash"},
                                                 {"TutorialSteer", "mistake zone"}}));
  EXPECT_TRUE(played.mainRunStarted);
}

}  // namespace
}  // namespace gv::testing
