#pragma once

#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/screens/startup/LoadingMenuViewController.h"

namespace gv {

/// The first screen of the main scene, shown for a moment before loading.
class SplashMenuViewController final : public MenuViewControllerOf<SplashMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SplashMenuViewController";

  MenuSegue<LoadingMenuViewController> nextSegue;
  float timer = 0.0f;  ///< seconds left on the splash

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
};

}  // namespace gv
