#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The root of the screen tree: sets every controller up in order at start, then carries the
/// run's frames after the open screens have had theirs, and keeps the game data's time stamp.
class RootMenuViewController final : public MenuViewControllerOf<RootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "RootMenuViewController";

  void Setup() override;
  void UpdateFrame() override;
  void FixedUpdateFrame() override;
  /// Only the scene controller gets the late frame; the screens get none from the root.
  void LateUpdateFrame() override;

 private:
  static void SignIn();
  static void SetUpBalanceDisplays(const Scene& scene);
};

}  // namespace gv
