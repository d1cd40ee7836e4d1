#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The headstart offer when none is owned.
class GameplayHeadstartMenuViewController final : public MenuViewControllerOf<GameplayHeadstartMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayHeadstartMenuViewController";
};

}  // namespace gv
