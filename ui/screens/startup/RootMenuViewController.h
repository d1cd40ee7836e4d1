#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The root of the screen tree: sets every controller up in order and carries the run's frames.
class RootMenuViewController final : public MenuViewControllerOf<RootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "RootMenuViewController";
};

}  // namespace gv
