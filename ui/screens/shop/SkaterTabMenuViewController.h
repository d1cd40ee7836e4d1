#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/shop/BoardsTabMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

/// The container of the skater and board shops: two tabs, each lit exactly while its shop is
/// open, and a back button to the home screen. Under the home bar the two tabs are hidden.
class SkaterTabMenuViewController final : public MenuViewControllerOf<SkaterTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SkaterTabMenuViewController";

  Outlet<Tab> skatersTab{"Skaters Tab"};
  Outlet<Tab> boardsTab{"Boards Tab"};
  Outlet<UiButton> backButton{"Back Button"};
  MenuSegue<SkatersTabMenuViewController> skatersSegue;
  MenuSegue<BoardsTabMenuViewController> boardsSegue;
  MenuSegue<RunTabMenuViewController> backSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
};

}  // namespace gv
