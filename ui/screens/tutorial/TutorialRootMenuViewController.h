#pragma once

#include <string>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "course/scenery/AnimateScale.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/hud/ComboTrickList.h"
#include "ui/screens/runflow/ScreenEventToken.h"

namespace gv {

class Player;
class RunTabMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<RunTabMenuViewController>;

/// The tutorial's frame over its step screens: the score and the rows of tricks of the tutorial
/// skater's combos, as the run's HUD shows them, and the skip button, which leaves for the run
/// tab and reports the step the player skipped at.
class TutorialRootMenuViewController final : public MenuViewControllerOf<TutorialRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "TutorialRootMenuViewController";

  /// The name of the step opened last ("Start", "Steer", "Jump", "Kickflip", "Grab", "Manual"),
  /// empty before the first.
  static inline std::string CurrentTutorialStep;

  Outlet<UiButton> skipTutorialButton{"Skip Button"};
  Outlet<RectTransform> trickBoxStart{"Trick Start Location"};
  Outlet<RectTransform> trickBoxEnd{"Trick End Location"};
  Outlet<UiText> scoreText{"Score", "Text"};
  Outlet<AnimateScale> scoreTextAnimation{"Score", "Text"};
  MenuSegue<RunTabMenuViewController> nextSegue;

  const ComboTrickList& TrickList() const { return trickList_; }

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void OnDestroy() override;

  void Action_Skip();

 private:
  void HoldBackScore(const Player& skater, float frameTime);

  ComboTrickList trickList_;
  CompRef<Player> skater_;
  ScreenEventToken trickAdded_, comboCompleted_;
};

}  // namespace gv
