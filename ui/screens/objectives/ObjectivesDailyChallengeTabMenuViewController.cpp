/*
 * Shows the shared DailyChallengeController at two rates: UpdateFrame() rewrites the time left,
 * the count and the bar on each frame, while Refresh() redoes the description, the icon and the
 * reward state. Refresh() runs on opening, after a claim and after a move to the next challenge.
 * The screen keeps no copy of the challenge, so each pass reads the controller's current state.
 */
#include "ui/screens/objectives/ObjectivesDailyChallengeTabMenuViewController.h"

#include "core/scene/Node.h"
#include "localisation/TranslationSource.h"
#include "progression/DailyChallengeController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/objectives/ObjectivesDisplay.h"

namespace gv {

const FieldTable<ObjectivesDailyChallengeTabMenuViewController>&
ObjectivesDailyChallengeTabMenuViewController::Fields() {
  static const FieldTable<ObjectivesDailyChallengeTabMenuViewController> table{
      Field("dailyChallengeTargetKey", &ObjectivesDailyChallengeTabMenuViewController::dailyChallengeTargetKey),
  };
  return table;
}

void ObjectivesDailyChallengeTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  // The outlets hold different widget types, so the list takes them by their common base
  // OutletWrapper. An outlet missing from the list is not registered here.
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &timeLeftText, &descriptionText, &rewardButton, &rewardGivenImage, &rewardText, &itemRoot,
           &challengeProgressText, &challengeProgressBarFill}) {
    members.Add(*outlet);
  }
}

void ObjectivesDailyChallengeTabMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = rewardButton.Get()) button->OnClick.Subscribe([this] { Action_Reward(); });
  // Written once, because the amount comes from the tuning and not from the day's challenge.
  if (UiText* text = rewardText.Get())
    text->text = std::to_string(ConstantsController::Shared().missions.dailyChallengeReward);
}

void ObjectivesDailyChallengeTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  DailyChallengeController::Shared().ScheduleNotifications();
  Refresh();
}

void ObjectivesDailyChallengeTabMenuViewController::Refresh() {
  CoinButton::UpdateCoinUI();
  const DailyChallengeController& challenge = DailyChallengeController::Shared();
  if (UiText* text = descriptionText.Get()) {
    // The two texts are joined without a space, so any gap between them has to come from the
    // strings themselves.
    text->text = TranslationSource::Shared().GetString(dailyChallengeTargetKey) + challenge.GetChallengeDescription();
  }
  objectives_display::ShowChallengeItem(itemRoot.Get());
  // A due reward shows only the button, a paid one only the image, and an unfinished challenge
  // neither. The image also tests !rewardDue, so the two do not show together.
  const bool rewardDue = challenge.ShouldGiveReward();
  if (UiButton* button = rewardButton.Get()) TrySetActive(button->GetNode(), rewardDue);
  if (UiImage* image = rewardGivenImage.Get())
    TrySetActive(image->GetNode(), !rewardDue && challenge.WasMissionRewarded());
}

void ObjectivesDailyChallengeTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  if (UiText* text = timeLeftText.Get()) text->text = challenge.GetChallengeTimeLeft();
  if (UiText* text = challengeProgressText.Get()) text->text = challenge.GetChallengeProgress();
  if (RectTransform* fill = challengeProgressBarFill.Get()) {
    Node& bar = fill->GetNode();
    const Vec3& scale = bar.LocalScale();
    // Only x changes; y and z are read back from the node, so the bar keeps its height. A value of
    // 0.25 draws a quarter of the width at scale 1.
    bar.SetLocalScale({challenge.GetChallengePercentage(), scale.y, scale.z});
  }
  // Comes after the texts above, so on the frame of the change they still show the old challenge.
  // Refresh() does not touch them; the next frame brings them up to date.
  if (challenge.ShouldMoveToNextChallenge()) {
    challenge.MoveToNextChallenge();
    Refresh();
  }
}

void ObjectivesDailyChallengeTabMenuViewController::Action_Reward() {
  // Pays dailyChallengeReward in one batch save, then marks the reward given; nothing when it was.
  DailyChallengeController::Shared().ClaimReward();
  // Runs before RefreshFocus(), so the reward button is already shown or hidden when the focus is
  // worked out.
  Refresh();
  RefreshFocus();
}

}  // namespace gv
