#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The paused run: continue or quit, the missions and the daily challenge.
class PauseMenuViewController final : public MenuViewControllerOf<PauseMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "PauseMenuViewController";
};

}  // namespace gv
