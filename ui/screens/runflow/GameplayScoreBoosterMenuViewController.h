#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The score-booster offer when none is owned.
class GameplayScoreBoosterMenuViewController final : public MenuViewControllerOf<GameplayScoreBoosterMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayScoreBoosterMenuViewController";
};

}  // namespace gv
