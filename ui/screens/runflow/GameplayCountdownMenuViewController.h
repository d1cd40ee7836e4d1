#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Counts 3 ... 0 before every return to play.
class GameplayCountdownMenuViewController final : public MenuViewControllerOf<GameplayCountdownMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayCountdownMenuViewController";
};

}  // namespace gv
