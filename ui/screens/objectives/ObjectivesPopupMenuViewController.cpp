/*
 * Drives the popup with the missions and the daily challenge. WillOpenWithSegue records where it
 * was opened from, then DidOpen draws the contents, sums the rewards due and starts the cash-in.
 * From then on UpdateFrame steps that sequence and polls the daily challenge, and Refresh redraws
 * after a payout, a claim or a change of challenge. Two pieces of state, cashIn.missionsComplete
 * and isGameEndMenu, decide whether the player may go back. The panels copied in Setup are shared
 * by the drawing and the cash-in, so Setup has to come first.
 */
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"

#include <string>

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/time/Time.h"
#include "core/ui/UiCanvas.h"
#include "progression/DailyChallengeController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"

namespace gv {

namespace {

/// Where the popup sits in front of the screens under it.
constexpr float kPopupDepth = 100.0f;
/// Its scale while the surface is drawn in perspective.
constexpr float kPerspectiveScale = 0.5f;

// A null part is skipped, so callers can pass an outlet's result without testing it.
void Show(const Component* part, bool shown) {
  if (part != nullptr) MenuViewController::TrySetActive(part->GetNode(), shown);
}

void SetText(UiText* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

}  // namespace

void ObjectivesPopupMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &backButton, &continueButton, &coinButton, &mission1Panel, &mission2Panel, &mission3Panel,
           &offScreenPivot, &onScreenPivot, &timeLeftText, &rewardButton, &rewardText, &itemRoot,
           &challengeProgressText, &challengeProgressBarFill, &challengeProgressArea, &coinRewardPanel,
           &coinRewardAmountText}) {
    members.Add(*outlet);
  }
  members.Add(endSegue);
}

void ObjectivesPopupMenuViewController::Setup() {
  MenuViewController::Setup();
  if (CoinButton* coins = coinButton.Get()) coins->SetReadOnly();
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
  if (UiButton* button = continueButton.Get()) button->OnClick.Subscribe([this] { Action_Continue(); });
  if (UiButton* button = rewardButton.Get()) button->OnClick.Subscribe([this] { Action_Reward(); });
  missionPanels = {mission1Panel.Get(), mission2Panel.Get(), mission3Panel.Get()};
  // The reward is a tuning constant, so it is written once here and Refresh leaves it alone.
  SetText(rewardText.Get(), std::to_string(ConstantsController::Shared().missions.dailyChallengeReward));
}

void ObjectivesPopupMenuViewController::WillOpenWithSegue(MenuSegueWrapper& segue) {
  MenuViewController::WillOpenWithSegue(segue);
  // Assigned on each opening by segue, so a visit from the run end does not leave the flag set for
  // the next one.
  isGameEndMenu = segue.GetIdentifier() == kFromGameEndIdentifier;
}

void ObjectivesPopupMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  DevLog::Trace("Complete");
  Refresh();
  // The rewards are summed before the sequence pays any of them.
  const MissionsController& missions = MissionsController::Shared();
  // Only completed missions count: with rewards of 100, 200 and 300 and the first and third
  // complete, extra is 400. With none complete it stays 0, which later keeps the reward panel
  // hidden.
  int extra = 0;
  for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) {
    if (missions.IsMissionComplete(i)) extra += missions.GetCoinRewardForMission(i);
  }
  cashIn.StartIfMissionComplete(missionPanels);
  // The run end screen gets the same sum that is written on the reward panel below, so the two
  // agree.
  if (GameEndMenuViewController* gameEnd = endSegue.Destination()) gameEnd->UpdateExtraCoins(extra);
  SetText(coinRewardAmountText.Get(), std::to_string(extra));
  // Hidden on opening; the last callback in StepCashIn brings it up.
  Show(coinRewardPanel.Get(), false);
}

void ObjectivesPopupMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  PlaceForCamera();
  // Checked each frame because the answer changes while the popup is open, as a cash-in starts and
  // ends.
  Show(backButton.Get(), BackAllowed());
  StepCashIn();
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  SetText(timeLeftText.Get(), challenge.GetChallengeTimeLeft());
  SetText(challengeProgressText.Get(), challenge.GetChallengeProgress());
  if (UiSlider* slider = challengeProgressBarFill.Get()) slider->SetValue(challenge.GetChallengePercentage());
  // The challenge can change while the popup is open, and the icon, reward button and meter are
  // drawn only by Refresh, so it must follow the move.
  if (challenge.ShouldMoveToNextChallenge()) {
    challenge.MoveToNextChallenge();
    Refresh();
  }
}

void ObjectivesPopupMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen() && BackAllowed()) Action_Back();
}

FocusableView* ObjectivesPopupMenuViewController::GetDefaultFocusedElement() {
  const RectTransform* panel = coinRewardPanel.Get();
  const UiButton* button = continueButton.Get();
  // ActiveSelf tells whether the coins won are on show; only then does the continue button take
  // the focus.
  if (panel != nullptr && button != nullptr && panel->GetNode().ActiveSelf()) {
    if (FocusableView* view = button->GetNode().GetComponent<FocusableView>()) return view;
  }
  return MenuViewController::GetDefaultFocusedElement();
}

void ObjectivesPopupMenuViewController::PlaceForCamera() {
  const UiCanvas* canvas = menuController != nullptr ? menuController->GetCanvas() : nullptr;
  // With no menu controller or canvas the popup keeps full scale, as it does for a surface without
  // perspective.
  const float scale = canvas != nullptr && canvas->perspective ? kPerspectiveScale : 1.0f;
  Node& node = GetNode();
  const Vec3& position = node.LocalPosition();
  // Only the depth is forced; x and y stay where they were. Running each frame lets the popup
  // follow a change of the canvas's perspective setting.
  node.SetLocalPosition({position.x, position.y, kPopupDepth});
  node.SetLocalScale({scale, scale, scale});
}

void ObjectivesPopupMenuViewController::StepCashIn() {
  const RectTransform* onScreen = onScreenPivot.Get();
  const RectTransform* offScreen = offScreenPivot.Get();
  const float onX = onScreen != nullptr ? onScreen->anchoredPosition.x : 0.0f;
  const float width = offScreen != nullptr ? offScreen->Width() : 0.0f;
  // The first callback redraws the panels once the missions have changed; the second presents the
  // coins won.
  cashIn.Step(Time::Shared().DeltaTime(), missionPanels, onX, width, [this] { Refresh(); },
              [this] {
                const UiText* amount = coinRewardAmountText.Get();
                // The label still holds the sum written in DidOpen, so the text "0" means that no
                // mission was complete and there is nothing to announce.
                if (amount == nullptr || amount->text == "0") return;
                Show(coinRewardPanel.Get(), true);
                // The focus is chosen again after the panel is shown, because
                // GetDefaultFocusedElement picks the continue button only while the panel is
                // active.
                if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
              });
}

// From the run end the way out is the continue button, so back stays refused there even after the
// cash-in.
bool ObjectivesPopupMenuViewController::BackAllowed() const { return !cashIn.missionsComplete && !isGameEndMenu; }

// ---- what the popup shows ----

void ObjectivesPopupMenuViewController::Refresh() {
  CoinButton::UpdateCoinUI();
  RefreshMissionPanels();
  RefreshItemIcon();
  RefreshDailyChallenge();
}

void ObjectivesPopupMenuViewController::RefreshMissionPanels() {
  const MissionsController& missions = MissionsController::Shared();
  for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) {
    const MissionsItemPanel* panel = missionPanels[static_cast<size_t>(i)];
    if (panel == nullptr) continue;
    SetText(panel->descriptionText.Get(), missions.GetMissionDescription(i));
    SetText(panel->prizeText.Get(), std::to_string(missions.GetCoinRewardForMission(i)));
    if (RectTransform* fill = panel->barFill.Get()) {
      Node& bar = fill->GetNode();
      const Vec3& scale = bar.LocalScale();
      // Progress stretches the bar along x only: 0.25 draws it at a quarter of its full width,
      // with height and depth unchanged.
      bar.SetLocalScale({missions.GetMissionProgress(i), scale.y, scale.z});
    }
  }
}

void ObjectivesPopupMenuViewController::RefreshItemIcon() {
  RectTransform* root = itemRoot.Get();
  if (root == nullptr) return;
  // The root is emptied before a new icon is added, since Refresh runs many times and the icons
  // would otherwise pile up. It stays empty if the item has no template.
  Node& node = root->GetNode();
  Scene& scene = GetScene();
  while (Node* child = node.Child(0)) scene.Destroy(*child);
  const DailyChallengeItemType type = DailyChallengeController::Shared().GetCurrentItemType();
  const TemplateRef& icon = ConstantsController::Shared().missions.GetDailyChallengeItem(type).prefabUI;
  if (icon.Get() == nullptr) {
    DevLog::Error("ObjectivesPopupMenuViewController", "the daily item has no icon template \"" + icon.name +
                                                          "\"; none is shown");
    return;
  }
  Node& copy = scene.Instantiate(*icon.Get(), &node);
  // The copy is reset to the root's own position, rotation and size, so the template's placement
  // has no effect.
  copy.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
}

void ObjectivesPopupMenuViewController::RefreshDailyChallenge() {
  const DailyChallengeController& challenge = DailyChallengeController::Shared();
  const bool rewardDue = challenge.ShouldGiveReward();
  Show(rewardButton.Get(), rewardDue);
  // There are three cases: a reward due shows the button, a challenge still open shows the meter,
  // and one already rewarded shows neither.
  Show(challengeProgressArea.Get(), !rewardDue && !challenge.WasMissionRewarded());
}

// ---- actions ----

void ObjectivesPopupMenuViewController::Action_Reward() {
  DailyChallengeController::Shared().ClaimReward();
  // Redraws the coin count and takes the reward button away once the claim has changed the
  // challenge's state.
  Refresh();
}

void ObjectivesPopupMenuViewController::Action_Continue() {
  // From the run end this leaves the popup; otherwise it only puts the reward panel away and the
  // missions stay open.
  if (isGameEndMenu) {
    CloseSelf();
  } else {
    Show(coinRewardPanel.Get(), false);
  }
}

void ObjectivesPopupMenuViewController::Action_Back() {
  // The run end is not tested here: there the back button is hidden and MenuButtonTapped asks
  // BackAllowed first.
  if (!cashIn.missionsComplete) CloseSelf();
}

void ObjectivesPopupMenuViewController::CloseSelf() {
  Close();
  // The popup held the focus, so the parent has to choose a new element after the close.
  if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
}

}  // namespace gv
