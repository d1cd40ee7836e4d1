/*
 * Drives the objectives screen, its two tabs and the skip question through their buttons and
 * action methods, then compares the screens with the mission, challenge and coin state behind
 * them. The fixture loads the menu, initialises the controllers and runs a frame before a test
 * body begins. Tests change progress through the controllers, open the screen with a segue
 * identifier and let frames pass where an animation or a change of screen needs them. Payments are
 * checked as exact coin totals, and repeated to show that they happen once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/MenuSegue.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/objectives/SkipMissionMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

/// The tabbed objectives screen beside the run tab and the run end under a plain root, with the
/// skip question as the root's popup; missions and the daily challenge set up as at start.
class ObjectivesScreensTest : public ::testing::Test {
 protected:
  // The controllers are initialised after the menu is loaded but before the first frame, so the
  // screens first run with missions and a challenge in place.
  ObjectivesScreensTest() {
    game.LoadMenu({"ui/screens/run-tab", "ui/screens/objectives", "ui/screens/game-end", "ui/screens/skip-mission"});
    Missions().Initialize();
    DailyChallengeController::Shared().Initialize();
    game.Frame();
  }

  static MissionsController& Missions() { return MissionsController::Shared(); }
  GameData& Data() { return *GameData::Shared(); }
  int Coins() { return Data().CoinAmount.Value(); }
  ObjectivesMenuViewController& Objectives() { return *game.Screen<ObjectivesMenuViewController>(); }
  ObjectivesMissionsTabMenuViewController& MissionsTab() {
    return *game.Screen<ObjectivesMissionsTabMenuViewController>();
  }
  ObjectivesDailyChallengeTabMenuViewController& DailyTab() {
    return *game.Screen<ObjectivesDailyChallengeTabMenuViewController>();
  }
  SkipMissionMenuViewController& SkipQuestion() { return *game.Screen<SkipMissionMenuViewController>(); }

  /// Opens the objectives screen as a segue with that identifier does (the screen is closed, so a
  /// segue made now would find no destination).
  void OpenObjectives(const std::string& identifier = "") {
    // The segue is handed over before anything opens, because its identifier decides where the
    // back action leads later. Opening then goes through the lowest open menu instead of the
    // objectives screen itself; the tests expect both the screen and its tab to be open
    // afterwards.
    MenuSegue<ObjectivesMenuViewController> segue(identifier);
    Objectives().WillOpenWithSegue(segue);
    Objectives().GetLowestOpenMenu()->Open();
    game.Frame();
  }
  static void CompleteMission(int slot) {
    // Copied, so the type and target passed on stay fixed while the report changes the slot's own
    // mission. One report worth the whole target is enough to complete it.
    const Mission mission = *Missions().GetMission(slot);
    Missions().ReportEvent(mission.type, mission.target, slot);
  }
  // Calls the button directly instead of sending input, so it first checks that a player could see
  // the button. A failed ASSERT ends only this helper; the calling test records the failure and
  // carries on.
  static void Press(UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name() << " is not shown";
    button->Click();
  }
  UiButton* SkipButton(int slot) { return MissionsTab().missionPanels[static_cast<size_t>(slot)]->skipButton.Get(); }

  testing::ScreenTestGame game;
};

TEST_F(ObjectivesScreensTest, SkippingAsksFirstThenReplacesTheMissionAtOnceForNoCoins) {
  const testing::FailOnDevLogErrors noErrors;
  OpenObjectives();
  ASSERT_TRUE(MissionsTab().IsOpen()) << "the missions tab opens first";
  // Held by value, since the slot holds another mission by the time the two are compared.
  const Mission skipped = *Missions().GetMission(1);
  const int coins = Coins();

  Press(SkipButton(1));
  game.Frame();
  ASSERT_TRUE(SkipQuestion().IsOpen());
  Press(SkipQuestion().cancelButton.Get());
  game.Frame();
  EXPECT_FALSE(SkipQuestion().IsOpen());
  EXPECT_EQ(Missions().GetMission(1)->GetSavableString(), skipped.GetSavableString()) << "\"keep\" keeps it";

  Press(SkipButton(1));
  game.Frame();
  Press(SkipQuestion().yesButton.Get());
  // No frame runs between the press and these checks, so the skip has to finish within the click.
  EXPECT_FALSE(SkipQuestion().IsOpen());
  const Mission drawn = *Missions().GetMission(1);
  // The new kind must differ from the skipped one and from those in slots 0 and 2, which keeps the
  // three slots on three different kinds.
  const std::set<MissionType> kept = {Missions().GetMission(0)->type, Missions().GetMission(2)->type};
  EXPECT_NE(drawn.type, skipped.type);
  EXPECT_FALSE(kept.count(drawn.type));
  EXPECT_EQ(drawn.progress, 0);
  EXPECT_EQ(Missions().GetMissionTypeLevel(skipped.type), 1) << "a skip still raises the kind";
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(MissionsTab().missionPanels[1]->descriptionText->text, Missions().GetMissionDescription(1));
}

TEST_F(ObjectivesScreensTest, OpeningWithCompletedMissionsCashesThemInOnceAndRefusesSkipAndBackMeanwhile) {
  // Slot 0 at level 0 pays 200; slot 2's kind at level 3 pays 275.
  for (int i = 0; i < 3; ++i) Missions().IncrementMissionTypeLevel(Missions().GetMission(2)->type);
  CompleteMission(0);
  CompleteMission(2);
  // Set after the missions are completed and before the screen opens, so the cash-in starts from
  // exactly 1000 coins.
  DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(1000); });
  // Slot 1 stays incomplete; its saved form is kept to show that the cash-in leaves it alone.
  const std::string open = Missions().GetMission(1)->GetSavableString();
  OpenObjectives();
  auto& tab = MissionsTab();
  EXPECT_TRUE(tab.cashIn.missionsComplete);
  EXPECT_FALSE(SkipButton(0)->GetNode().ActiveSelf()) << "a completed mission has no skip button";
  EXPECT_EQ(tab.missionPanels[0]->barFillImage->sprite,
            ConstantsController::Shared().missions.dailyMeterCompleteSprite);
  EXPECT_EQ(tab.missionPanels[1]->barFillImage->sprite, ConstantsController::Shared().missions.dailyMeterFillSprite);

  // Both actions are called directly, so the refusal has to come from the screens and not from a
  // hidden or disabled button.
  tab.Action_SkipMission(1);
  Objectives().Action_Back();
  game.Frame();
  EXPECT_FALSE(SkipQuestion().IsOpen()) << "no skip while the cash-in runs";
  EXPECT_TRUE(Objectives().IsOpen()) << "no way back while the cash-in runs";

  // Stops in the middle of the animation: slot 2's panel is already moving to the right, while the
  // panel of the incomplete slot 1 is still at its resting position 0.
  game.Seconds(1.5);  // the coins flow, then the panels slide out
  EXPECT_GT(tab.missionPanels[2]->rectTransform->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(tab.missionPanels[1]->rectTransform->anchoredPosition.x, 0.0f) << "an open mission stays";
  // Makes 4.5 seconds in all, by which time the cash-in must be over and every panel back at 0
  // with its skip button showing.
  game.Seconds(3.0);
  EXPECT_FALSE(tab.cashIn.missionsComplete);
  EXPECT_EQ(Coins(), 1000 + 200 + 275);
  EXPECT_FALSE(Missions().IsMissionComplete(0));
  EXPECT_FALSE(Missions().IsMissionComplete(2));
  EXPECT_EQ(Missions().GetMission(1)->GetSavableString(), open);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FLOAT_EQ(tab.missionPanels[static_cast<size_t>(slot)]->rectTransform->anchoredPosition.x, 0.0f) << slot;
    EXPECT_TRUE(SkipButton(slot)->GetNode().ActiveSelf()) << slot;
  }

  // Leaving and coming back pays nothing more.
  Objectives().Action_Back();
  game.Frame();
  EXPECT_TRUE(game.Screen<RunTabMenuViewController>()->IsOpen());
  OpenObjectives();
  // Longer than the 4.5 seconds the first cash-in was given, so a second payment would have time
  // to show up in the total.
  game.Seconds(5.0);
  EXPECT_EQ(Coins(), 1475);
}

TEST_F(ObjectivesScreensTest, TheDailyChallengeIsClaimedOnceThenShowsItsMark) {
  const testing::FailOnDevLogErrors noErrors;
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  const int reward = ConstantsController::Shared().missions.dailyChallengeReward;
  OpenObjectives();
  Press(Objectives().dailyChallengeTab->button.Get());
  game.Frame();
  auto& daily = DailyTab();
  ASSERT_TRUE(daily.IsOpen());
  EXPECT_FALSE(MissionsTab().IsOpen());
  EXPECT_TRUE(Objectives().dailyChallengeTab->IsOn());
  EXPECT_FALSE(Objectives().missionsTab->IsOn());
  EXPECT_FALSE(daily.rewardButton->GetNode().ActiveSelf()) << "nothing to claim before the challenge is done";
  EXPECT_FALSE(daily.rewardGivenImage->GetNode().ActiveSelf());
  // The expected text is the translated target line followed directly by the target number, so a
  // change in either source is followed without editing the test.
  EXPECT_EQ(daily.descriptionText->text,
            TranslationSource::Shared().GetString(daily.dailyChallengeTargetKey) +
                std::to_string(ConstantsController::Shared().missions.dailyChallengeTarget));

  // Reports items until the controller returns false, which fills the challenge without the test
  // knowing how many it takes.
  while (challenge.ReportFoodItemCollected()) {
  }
  // The reports went straight to the controller while this tab was already open, so the tab is
  // told to read the new progress.
  daily.Refresh();
  game.Frame();
  EXPECT_EQ(daily.challengeProgressText->text, challenge.GetChallengeProgress());
  // The bar is filled by scaling it along x, where 1 means full.
  EXPECT_FLOAT_EQ(daily.challengeProgressBarFill->GetNode().LocalScale().x, 1.0f);
  EXPECT_EQ(daily.rewardText->text, std::to_string(reward));
  // Read just before the claim, so the difference afterwards is the reward alone.
  const int coins = Coins();
  Press(daily.rewardButton.Get());
  EXPECT_EQ(Coins(), coins + reward);
  EXPECT_FALSE(daily.rewardButton->GetNode().ActiveSelf());
  EXPECT_TRUE(daily.rewardGivenImage->GetNode().ActiveSelf());

  daily.Action_Reward();  // a second press that still reaches the screen
  game.Frame();
  EXPECT_EQ(Coins(), coins + reward);
  EXPECT_TRUE(challenge.WasMissionRewarded());
}

TEST_F(ObjectivesScreensTest, BackLeadsToWhereTheScreenWasOpenedFrom) {
  // The third case repeats the first on purpose: after an opening from the game end, one with an
  // empty identifier must lead back to the run tab again, so the earlier origin may not stick.
  const struct {
    const char* identifier;
    bool toGameEnd;
  } cases[] = {{"", false}, {"From_Game_End", true}, {"", false}};
  for (const auto& c : cases) {
    OpenObjectives(c.identifier);
    ASSERT_TRUE(Objectives().IsOpen());
    Objectives().Action_Back();
    game.Frame();
    EXPECT_FALSE(Objectives().IsOpen()) << c.identifier;
    // Exactly one of the two destinations may be open, so each is compared with the opposite value
    // of the same flag.
    EXPECT_EQ(game.Screen<GameEndMenuViewController>()->IsOpen(), c.toGameEnd) << c.identifier;
    EXPECT_EQ(game.Screen<RunTabMenuViewController>()->IsOpen(), !c.toGameEnd) << c.identifier;
  }
}

}  // namespace
}  // namespace gv
