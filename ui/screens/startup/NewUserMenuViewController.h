#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The first launch: leads the new player into the first ride.
class NewUserMenuViewController final : public MenuViewControllerOf<NewUserMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NewUserMenuViewController";
};

}  // namespace gv
