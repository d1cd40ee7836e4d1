#pragma once

#include "ui/screens/tutorial/TutorialStepMenuViewController.h"

namespace gv {

class RunTabMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<RunTabMenuViewController>;

/// The last step: drag the finger sideways to steer to three coins, left and right of crates
/// in the middle. Lifting the finger keeps the skater rolling straight on. Done, it hands over
/// to the run tab and resets the tutorial.
class TutorialSteerMenuViewController final : public TutorialStepOf<TutorialSteerMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "TutorialSteerMenuViewController";

  Outlet<UiText> coinText{"Coin Text"};
  MenuSegue<RunTabMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Steer"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Steer; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return coinText.Get(); }
  int GoalCount() const override { return SkaterCoins(); }
  int GoalTarget() const override { return 3; }
  bool ControlsAfterGoal() const override { return true; }
  void OnCompleted() override;
};

}  // namespace gv
