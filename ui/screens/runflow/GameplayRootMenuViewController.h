#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Holds the screens of a run and its end; a plain container.
class GameplayRootMenuViewController final : public MenuViewControllerOf<GameplayRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayRootMenuViewController";
};

}  // namespace gv
