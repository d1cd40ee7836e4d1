#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The first screen of the main scene, shown for a moment before loading.
class SplashMenuViewController final : public MenuViewControllerOf<SplashMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SplashMenuViewController";
};

}  // namespace gv
