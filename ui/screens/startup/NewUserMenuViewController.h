#pragma once

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"

namespace gv {

class CloudConflictMenuViewController;

/// The first launch: welcomes the new player and starts the first ride. Until the tutorial's
/// screens exist, that ride is the first main run; the new-user flag is cleared as it starts.
/// While no run is on, a cloud conflict found at start-up opens the conflict screen.
class NewUserMenuViewController final : public MenuViewControllerOf<NewUserMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NewUserMenuViewController";

  Outlet<RectTransform> playButton{"Play Button"};
  Outlet<UiButton> controllerPlayButton{"Play Button", "Controller Button"};
  MenuSegue<GameplayHUDMenuViewController> gameplaySegue;
  MenuSegue<CloudConflictMenuViewController> cloudConflictSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;

  void Action_Play();

 private:
  /// Whether the pointer was released over the play button in this frame.
  bool PlayButtonReleased() const;
};

}  // namespace gv
