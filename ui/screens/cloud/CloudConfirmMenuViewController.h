#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

class CloudConflictMenuViewController;
class CloudUpdateMenuViewController;
class NewUserMenuViewController;
class RunTabMenuViewController;
// The link back is compiled once, beside the conflict screen.
extern template class MenuSegue<CloudConflictMenuViewController>;
extern template class MenuSegue<CloudUpdateMenuViewController>;
extern template class MenuSegue<NewUserMenuViewController>;
extern template class MenuSegue<RunTabMenuViewController>;

/// Asks once more before a side of the conflict wins. Yes applies it: the cloud copy replaces the
/// local data (the local data is kept as a backup), or the local data replaces the cloud copy
/// (the copy is kept as a backup); the missions, the daily challenge and the run's skater and
/// board are reloaded from what won, and the game goes on at the new-user screen or the run tab.
/// No goes back to the choice. A copy from a newer version applies nothing: the update screen
/// opens instead.
class CloudConfirmMenuViewController final : public MenuViewControllerOf<CloudConfirmMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "CloudConfirmMenuViewController";
  static const FieldTable<CloudConfirmMenuViewController>& Fields();

  Outlet<UiButton> yesButton{"Yes Button"};
  Outlet<UiButton> noButton{"No Button"};
  Outlet<UiText> message{"Message"};
  MenuSegue<RunTabMenuViewController> doneSegue;
  MenuSegue<NewUserMenuViewController> newUserSegue;
  MenuSegue<CloudConflictMenuViewController> backSegue;
  MenuSegue<CloudUpdateMenuViewController> updateAppSegue;

  bool useCloudData = false;  ///< the side asked about; set by the conflict screen before it opens this one
  std::string cloudDataKey = "cloud_use_cloud";  ///< translation key of the question for the cloud copy
  std::string localDataKey = "cloud_use_local";  ///< translation key of the question for the local data

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;

  void Action_Yes();
  void Action_No() { PerformSegue(backSegue); }
};

}  // namespace gv
