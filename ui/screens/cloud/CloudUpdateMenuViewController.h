#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

class NewUserMenuViewController;
class RunTabMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<NewUserMenuViewController>;
extern template class MenuSegue<RunTabMenuViewController>;

/// The cloud copy comes from a newer version of the game: update opens the game's store page,
/// skip goes on with the local data and keeps the version conflict from opening the conflict
/// screen again until it next opens.
class CloudUpdateMenuViewController final : public MenuViewControllerOf<CloudUpdateMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "CloudUpdateMenuViewController";

  Outlet<UiButton> updateButton{"Update Button"};
  Outlet<UiButton> skipButton{"Skip Button"};
  MenuSegue<RunTabMenuViewController> doneSegue;
  MenuSegue<NewUserMenuViewController> newUserSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;

  void Action_Update();
  void Action_Skip();
};

}  // namespace gv
