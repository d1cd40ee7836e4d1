#pragma once

#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

class SettingsMenuViewController;
// The settings lead here and back: their link is compiled once, beside the settings screen.
extern template class MenuSegue<SettingsMenuViewController>;

class BoolValue;
class Switch;

/// Seeing, motion and sound comfort, opened from the settings: the interface's text size (a
/// button that steps through the sizes offered), and switches for the high-contrast HUD, the
/// colour-safe palette of hazards and pickups, reduced motion and the sound captions. Every
/// choice is saved at once and shows from the next frame.
class DisplaySettingsMenuViewController final : public MenuViewControllerOf<DisplaySettingsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "DisplaySettingsMenuViewController";

  Outlet<UiButton> backButton{"Back Button"};
  Outlet<UiButton> textSizeButton{"Text Size", "Toggle"};
  Outlet<UiText> textSizeText{"Text Size", "Toggle/Track/State"};
  Outlet<SettingsItemPanel> highContrastPanel{"High Contrast"};
  Outlet<SettingsItemPanel> colourSafePanel{"Colour Safe"};
  Outlet<SettingsItemPanel> reducedMotionPanel{"Reduced Motion"};
  Outlet<SettingsItemPanel> captionsPanel{"Sound Captions"};
  MenuSegue<SettingsMenuViewController> backSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void MenuButtonTapped() override;

  /// Shows each setting as it applies now.
  void UpdateUI();

  /// The next text size, after the largest the first again.
  void Action_TextSize();
  void Action_HighContrast();
  void Action_ColourSafe();
  /// Saves the opposite of what applies now, so a player's choice replaces the system's wish.
  void Action_ReducedMotion();
  void Action_SoundCaptions();
  void Action_Back() { PerformSegue(backSegue); }
};

}  // namespace gv
