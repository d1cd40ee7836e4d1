#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

/// The consent's finish: in its first frame it stores that the consent was confirmed, starts the
/// ads service and moves on to the new-user flow or the run tab. Its yes and no buttons take no
/// press.
class AdsAnalyticsMenuViewController final : public MenuViewControllerOf<AdsAnalyticsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "AdsAnalyticsMenuViewController";

  Outlet<UiButton> yesButton{"Yes Button"};
  Outlet<UiButton> noButton{"No Button"};
  MenuSegue<RunTabMenuViewController> nextSegue;
  MenuSegue<NewUserMenuViewController> newUserSegue;

  void RegisterMembers(MenuMembers& members) override;
  void UpdateFrame() override;
};

}  // namespace gv
