#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/startup/AdsAnalyticsMenuViewController.h"

namespace gv {

/// Asks a new player to confirm the analytics consent, with the privacy policy and the terms a
/// press away; continue leads to the consent's finish.
class VerifyAnalyticsMenuViewController final : public MenuViewControllerOf<VerifyAnalyticsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "VerifyAnalyticsMenuViewController";

  Outlet<UiButton> nextButton{"Continue Button"};
  Outlet<UiButton> privacyButton{"Privacy Policy Button"};
  Outlet<UiButton> eulaButton{"EULA Button"};
  MenuSegue<AdsAnalyticsMenuViewController> nextSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
};

}  // namespace gv
