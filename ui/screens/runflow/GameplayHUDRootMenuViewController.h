#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Holds the HUD and the screens that take its place while a run is on (the countdown, pause,
/// the revive offer, the pre-run offers); a plain container, so opening one closes the others.
class GameplayHUDRootMenuViewController final : public MenuViewControllerOf<GameplayHUDRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayHUDRootMenuViewController";
};

}  // namespace gv
