#pragma once

#include "ui/screens/tutorial/TutorialGestureStepMenuViewController.h"

namespace gv {

class TutorialManualMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<TutorialManualMenuViewController>;

/// Swipe to grab, release to end the grab: after the jump the tutorial stops in the air and asks
/// for a swipe, which grabs the board; on the way down it asks to let go, which ends the grab and
/// counts it.
class TutorialGrabTrickMenuViewController final
    : public TutorialStepOf<TutorialGrabTrickMenuViewController,
                            TutorialGestureStepMenuViewController<GrabTrickSubTutorialState>> {
 public:
  static constexpr std::string_view kTypeName = "TutorialGrabTrickMenuViewController";
  using SubTutorialState = GrabTrickSubTutorialState;

  Outlet<UiText> trickText{"Trick Text"};
  Outlet<RectTransform> dragDialog{"Drag Dialog"};
  Outlet<RectTransform> releaseDialog{"Release Dialog"};
  MenuSegue<TutorialManualMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Grab"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Grab; }
  float CompleteTime() const override { return 2.25f; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return trickText.Get(); }
  int GoalCount() const override { return trickCount; }
  GestureRules Rules() const override { return {0.5f, 0.05f, 0.2f, 0.2f}; }
  std::vector<std::pair<RectTransform*, SubTutorialState>> InstructionPanels() const override;
  std::optional<SubTutorialState> SubStateFor(TutorialMarker marker) const override;
  void ActOnSubState() override;
  bool HelpAlwaysRevives() const override { return true; }
};

}  // namespace gv
