#pragma once

#include "ui/screens/tutorial/TutorialStepMenuViewController.h"

namespace gv {

class TutorialJumpMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<TutorialJumpMenuViewController>;

/// The first step: hold the finger down to roll, lift it to stop. The goal is one coin, lying
/// straight ahead of the course's start point.
class TutorialStartMenuViewController final : public TutorialStepOf<TutorialStartMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "TutorialStartMenuViewController";

  Outlet<UiText> coinText{"Coin Text"};
  MenuSegue<TutorialJumpMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Start"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Start; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return coinText.Get(); }
  int GoalCount() const override { return SkaterCoins(); }
  void PlaceSkater() override;
  bool ControlsAfterGoal() const override { return true; }
};

}  // namespace gv
