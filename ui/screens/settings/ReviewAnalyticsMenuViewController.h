#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Switch.h"

namespace gv {

class SettingsMenuViewController;
// The settings lead here and back: their link is compiled once, beside the settings screen.
extern template class MenuSegue<SettingsMenuViewController>;

/// The personalised-ads choice shown again from the settings: one switch, and continue, which
/// starts the ads service with the choice and returns to the settings.
class ReviewAnalyticsMenuViewController final : public MenuViewControllerOf<ReviewAnalyticsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ReviewAnalyticsMenuViewController";

  Outlet<UiButton> nextButton{"Continue Button"};
  Outlet<Switch> personalizedAdsSwitch{"Toggle"};
  MenuSegue<SettingsMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;

  void Action_Toggle();
  void Action_Next();
};

}  // namespace gv
