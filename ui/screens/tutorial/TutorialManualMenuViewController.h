#pragma once

#include "ui/screens/tutorial/TutorialGestureStepMenuViewController.h"

namespace gv {

class TutorialSteerMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<TutorialSteerMenuViewController>;

/// Double tap for a manual: after the jump the tutorial stops in the air and asks for two quick
/// taps, which set the skater up to roll out the landing on two wheels. The manual never runs out
/// during this step.
class TutorialManualMenuViewController final
    : public TutorialStepOf<TutorialManualMenuViewController,
                            TutorialGestureStepMenuViewController<ManualSubTutorialState>> {
 public:
  static constexpr std::string_view kTypeName = "TutorialManualMenuViewController";
  using SubTutorialState = ManualSubTutorialState;
  /// Seconds of manual the skater is given on every frame of the step.
  static constexpr float kManualTime = 10.0f;

  Outlet<UiText> trickText{"Trick Text"};
  Outlet<RectTransform> doubleTapDialog{"Double Tap Dialog"};
  MenuSegue<TutorialSteerMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Manual"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Manual; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return trickText.Get(); }
  int GoalCount() const override { return trickCount; }
  GestureRules Rules() const override { return {0.5f, 0.05f, 0.2f, 0.2f}; }
  std::vector<std::pair<RectTransform*, SubTutorialState>> InstructionPanels() const override;
  std::optional<SubTutorialState> SubStateFor(TutorialMarker marker) const override;
  void ActOnSubState() override;
  void UpdateSubState() override;
  void OnRestart() override {}
  bool HelpAlwaysRevives() const override { return true; }

 private:
  void CountTaps(float frameTime);
};

}  // namespace gv
