#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Closes a run: settles it once and offers restart and home.
class GameEndMenuViewController final : public MenuViewControllerOf<GameEndMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameEndMenuViewController";
};

}  // namespace gv
