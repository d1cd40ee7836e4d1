#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The notice that a purchase needs more coins than are saved: a popup over whatever is open,
/// which every one of its buttons (and the back input) closes. The purchase that opened it has
/// changed nothing.
class NotEnoughCoinsMenuViewController final : public MenuViewControllerOf<NotEnoughCoinsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NotEnoughCoinsMenuViewController";
  Outlet<UiButton> exitButton{"Panel", "Exit Button"};
  Outlet<UiButton> cancelButton{"Panel", "No Button"};
  Outlet<UiButton> yesButton{"Panel", "Yes Button"};

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  void Action_Close();
};

}  // namespace gv
