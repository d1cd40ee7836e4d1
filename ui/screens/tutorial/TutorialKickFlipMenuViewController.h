#pragma once

#include "ui/screens/tutorial/TutorialGestureStepMenuViewController.h"

namespace gv {

class TutorialGrabTrickMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<TutorialGrabTrickMenuViewController>;

/// A trick in the air: every jump flips the board, so letting go before the crates both jumps and
/// flips; the flip is counted in the air and the step is done once the skater has landed.
class TutorialKickFlipMenuViewController final
    : public TutorialStepOf<TutorialKickFlipMenuViewController,
                            TutorialGestureStepMenuViewController<KickFlipSubTutorialState>> {
 public:
  static constexpr std::string_view kTypeName = "TutorialKickFlipMenuViewController";
  using SubTutorialState = KickFlipSubTutorialState;

  Outlet<UiText> trickText{"Trick Text"};
  Outlet<RectTransform> swipeDialog{"Swipe Dialog"};
  MenuSegue<TutorialGrabTrickMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateControls() override;
  std::string_view StepName() const override { return "Kickflip"; }

 protected:
  TutorialState StepState() const override { return TutorialState::Kickflip; }
  MenuSegueWrapper& NextSegue() override { return nextSegue; }
  UiText* GoalText() const override { return trickText.Get(); }
  int GoalCount() const override { return trickCount; }
  bool GoalMet() const override;
  bool CompletionWaits() const override;
  GestureRules Rules() const override { return {0.5f, 0.03f, 0.25f, 0.4f}; }
  std::vector<std::pair<RectTransform*, SubTutorialState>> InstructionPanels() const override;
  std::optional<SubTutorialState> SubStateFor(TutorialMarker marker) const override;
  void ActOnSubState() override;
};

}  // namespace gv
