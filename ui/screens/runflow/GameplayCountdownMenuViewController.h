#pragma once

#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"

namespace gv {

/// Counts 3 ... 0 before every return to play: pauses the run when it opens, resumes it and goes
/// back to the HUD when its time is up. It counts real frame time, since the run stands still.
class GameplayCountdownMenuViewController final : public MenuViewControllerOf<GameplayCountdownMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayCountdownMenuViewController";
  /// Seconds from opening to play: "3" shows for the first 0.49 s, then "2", "1", "0" one second each.
  static constexpr float kCountdownLength = 3.49f;

  Outlet<UiText> timerText{"Time"};
  MenuSegue<GameplayHUDMenuViewController> gameSegue;

  float timer = 0.0f;  ///< seconds left

  void RegisterMembers(MenuMembers& members) override;
  void DidOpen() override;
  void UpdateFrame() override;

 private:
  void ShowTimer();
};

}  // namespace gv
