#pragma once

#include <functional>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// Asks whether to skip a mission: a popup over whatever is open. Yes answers true; no, the exit
/// button and the back input answer false; each answer closes the popup. Skipping costs nothing.
class SkipMissionMenuViewController final : public MenuViewControllerOf<SkipMissionMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SkipMissionMenuViewController";

  Outlet<UiButton> exitButton{"Panel", "Exit Button"};
  Outlet<UiButton> cancelButton{"Panel", "No Button"};
  Outlet<UiButton> yesButton{"Panel", "Yes Button"};

  /// What the opener does with the answer (true: skip).
  std::function<void(bool)> completeAction;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;

  void Action_Answer(bool skip);
};

}  // namespace gv
