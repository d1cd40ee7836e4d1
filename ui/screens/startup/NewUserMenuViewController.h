#pragma once

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

class CloudConflictMenuViewController;
class TutorialStartMenuViewController;
// Both links are compiled once, beside their screens.
extern template class MenuSegue<CloudConflictMenuViewController>;
extern template class MenuSegue<TutorialStartMenuViewController>;

/// The first launch, and the settings' "replay tutorial": switches to the tutorial run, resets
/// it, marks the player as no longer new and goes straight on into the tutorial's first step.
/// Its play button (should the screen ever be shown) goes the same way. While the tutorial's
/// skater stands, a cloud conflict found at start-up opens the conflict screen.
class NewUserMenuViewController final : public MenuViewControllerOf<NewUserMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NewUserMenuViewController";

  Outlet<RectTransform> playButton{"Play Button"};
  Outlet<UiButton> controllerPlayButton{"Play Button", "Controller Button"};
  MenuSegue<TutorialStartMenuViewController> nextSegue;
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
