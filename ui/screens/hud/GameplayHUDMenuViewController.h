#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The screen of a run: turns touches and gamepad input into the run's moves and shows its state.
class GameplayHUDMenuViewController final : public MenuViewControllerOf<GameplayHUDMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayHUDMenuViewController";
};

}  // namespace gv
