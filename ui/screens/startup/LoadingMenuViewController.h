#pragma once

#include "core/ui/RectTransform.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/startup/VerifyAnalyticsMenuViewController.h"

namespace gv {

/// Fills the loading bar's second half, then leads to the consent screen (a player who must still
/// confirm it), the new-user flow (a first launch) or the run tab.
class LoadingMenuViewController final : public MenuViewControllerOf<LoadingMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "LoadingMenuViewController";
  static const FieldTable<LoadingMenuViewController>& Fields();

  Outlet<RectTransform> loadingBar{"Loading Bar", "Fill"};
  MenuSegue<RunTabMenuViewController> nextSegue;
  MenuSegue<NewUserMenuViewController> newUserSegue;
  MenuSegue<VerifyAnalyticsMenuViewController> analyticsSegue;
  float timer = 0.0f;        ///< seconds left
  float loadingTime = 2.0f;  ///< seconds the screen shows; 0 leads on in the first frame

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
};

}  // namespace gv
