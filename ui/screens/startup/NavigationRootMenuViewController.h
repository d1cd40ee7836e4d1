#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The home screens' tab bar with the coin display.
class NavigationRootMenuViewController final : public MenuViewControllerOf<NavigationRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NavigationRootMenuViewController";
};

}  // namespace gv
