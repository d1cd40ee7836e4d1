#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The gallery's popup: a panel over the widgets that its close button or the back input closes.
class GalleryPopupMenuViewController final : public MenuViewControllerOf<GalleryPopupMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GalleryPopupMenuViewController";

  Outlet<UiButton> closeButton{"Panel/Close"};

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void MenuButtonTapped() override;
  void Action_Close();
};

}  // namespace gv
