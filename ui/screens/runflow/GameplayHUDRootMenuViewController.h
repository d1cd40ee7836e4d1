#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Holds the HUD and the screens that stand around it while a run is on.
class GameplayHUDRootMenuViewController final : public MenuViewControllerOf<GameplayHUDRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayHUDRootMenuViewController";
};

}  // namespace gv
