#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The revive offer after the final crash.
class GameplayReviveMenuViewController final : public MenuViewControllerOf<GameplayReviveMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayReviveMenuViewController";
};

}  // namespace gv
