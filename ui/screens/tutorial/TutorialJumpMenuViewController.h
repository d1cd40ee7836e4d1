#pragma once

#include "ui/screens/tutorial/TutorialGestureStepMenuViewController.h"

namespace gv {

class TutorialKickFlipMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<TutorialKickFlipMenuViewController>;

/// Jump and slam: the skater rolls only while the finger is down; before a row of crates the
/// tutorial slows to a stop and asks to let go, which jumps; over the crates it asks to touch
/// again, which slams the skater down. The goal is a coin behind the crates.
class TutorialJumpMenuViewController final
    : public TutorialStepOf<TutorialJumpMenuViewController, TutorialGestureStepMenuViewController<JumpSubTutorialState>> {
 public:
  static constexpr std::string_view kTypeName = "TutorialJumpMenuViewController";
  using SubTutorialState = JumpSubTutorialState;

  Outlet<UiText> coinText{"Coin Text"};
  Outlet<RectTransform> slamDialog{"Slam Dialog"};
  MenuSegue<TutorialKickFlipMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Jump"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Jump; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return coinText.Get(); }
  int GoalCount() const override { return SkaterCoins(); }
  GestureRules Rules() const override { return {0.5f, 0.05f, 0.5f, 0.2f}; }
  std::vector<std::pair<RectTransform*, SubTutorialState>> InstructionPanels() const override;
  std::optional<SubTutorialState> SubStateFor(TutorialMarker marker) const override;
  void ActOnSubState() override;
  bool HoldPanelNeedsGround() const override { return false; }
  void PlaceSkater() override;
};

}  // namespace gv
