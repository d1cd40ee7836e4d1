#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The home screen: the logo, the play button, the leaderboard and missions buttons.
class RunTabMenuViewController final : public MenuViewControllerOf<RunTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "RunTabMenuViewController";
};

}  // namespace gv
