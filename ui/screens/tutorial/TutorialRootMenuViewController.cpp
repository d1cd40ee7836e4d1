/*
 * Shows the tutorial skater's score and combo tricks and handles the skip button. Setup finds the
 * skater once and passes its two combo events to trickList_; UpdateFrame then refreshes the rows
 * and writes the score less addScoreOffset. HoldBackScore decides when that held-back part is
 * released, and OnDestroy ends the subscriptions.
 */
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"

#include <algorithm>

#include "core/log/DevLog.h"
#include "core/time/Time.h"
#include "progression/AnalyticsReporter.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

void TutorialRootMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(skipTutorialButton);
  members.Add(trickBoxStart);
  members.Add(trickBoxEnd);
  members.Add(scoreText);
  members.Add(scoreTextAnimation);
  members.Add(nextSegue);
}

void TutorialRootMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = skipTutorialButton.Get()) button->OnClick.Subscribe([this] { Action_Skip(); });
  trickList_.Bind(safeAreaTransform.Get(), trickBoxStart.Get(), trickBoxEnd.Get());
  const GameplayTutorialController* tutorial = GameplayTutorialController::Shared();
  Player* skater = tutorial != nullptr ? tutorial->player.Get() : nullptr;
  // The skip button is already connected at this point, so it works without a skater; skater_
  // stays empty and UpdateFrame then leaves the tricks and score alone.
  if (skater == nullptr) {
    DevLog::Error("menu " + GetNode().Name(), "there is no tutorial skater; the tutorial shows no tricks");
    return;
  }
  skater_ = CompRef<Player>(skater);
  trickAdded_.token =
      skater->points.TrickWasAddedToCombo.Subscribe([this](const Trick& t) { trickList_.Points_TrickWasAddedToCombo(t); });
  comboCompleted_.token = skater->points.ComboWasCompleted.Subscribe(
      [this](const PointCombo& c) { trickList_.Points_ComboWasCompleted(c); });
}

void TutorialRootMenuViewController::OnDestroy() {
  // The tokens are filled in only after skater_ is set, so a skater found here is the one they
  // belong to.
  if (Player* skater = skater_.Get()) {
    skater->points.TrickWasAddedToCombo.Unsubscribe(trickAdded_.token);
    skater->points.ComboWasCompleted.Unsubscribe(comboCompleted_.token);
  }
}

void TutorialRootMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  trickList_.addScoreOffset = 0;
  trickList_.ResetComboBoxes();
}

void TutorialRootMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const Player* skater = skater_.Get();
  if (skater == nullptr) return;
  const float frameTime = Time::Shared().FrameTime();
  trickList_.UpdateTricksText(skater->points.currentCombo, frameTime);
  // Must come before the text is written, so that a released offset shows in the same frame. With
  // a score of 500 and an offset of 120 the text reads 380, then 500 once the offset is 0.
  HoldBackScore(*skater, frameTime);
  if (UiText* text = scoreText.Get()) text->text = std::to_string(skater->points.score - trickList_.addScoreOffset);
}

// The wait runs down only while no combo is in progress. When it reaches 0 with an offset still
// held, the offset is cleared and the score text pulses; the cleared offset makes later calls
// return early, so the pulse plays once per held-back amount.
void TutorialRootMenuViewController::HoldBackScore(const Player& skater, float frameTime) {
  if (skater.points.currentCombo.Size() > 0) return;
  trickList_.pastTrickItemsTimeLeft = std::max(trickList_.pastTrickItemsTimeLeft - frameTime, -1.0f);
  if (trickList_.pastTrickItemsTimeLeft > 0.0f || trickList_.addScoreOffset == 0) return;
  trickList_.addScoreOffset = 0;
  if (AnimateScale* pulse = scoreTextAnimation.Get()) pulse->Animate();
}

// The event goes out before the segue and carries the step opened last. The reset follows the
// segue, the same order in which a finished last step leaves the tutorial.
void TutorialRootMenuViewController::Action_Skip() {
  AnalyticsReporter::Shared().ReportEvent("tutorial_skipped", {CurrentTutorialStep});
  PerformSegue(nextSegue);
  if (GameplayTutorialController* tutorial = GameplayTutorialController::Shared()) tutorial->ResetTutorial();
}

}  // namespace gv
