#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "persistence/OrderedDictionary.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

class CloudConfirmMenuViewController;
class CloudUpdateMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<CloudConfirmMenuViewController>;
extern template class MenuSegue<CloudUpdateMenuViewController>;

/// Two saves were found: the data on this device and the cloud copy, side by side with their
/// coins, skaters, boards and play time. Choosing a side asks once more on the confirmation
/// screen; a copy from a newer version of the game goes to the update screen instead.
class CloudConflictMenuViewController final : public MenuViewControllerOf<CloudConflictMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "CloudConflictMenuViewController";

  Outlet<UiButton> cloudButton{"Cloud Button"};
  Outlet<UiButton> localButton{"Local Button"};
  Outlet<UiText> localCoins{"Local Data", "Coin Amount"};
  Outlet<UiText> localSkaters{"Local Data", "Skaters Amount"};
  Outlet<UiText> localBoards{"Local Data", "Boards Amount"};
  Outlet<UiText> localTime{"Local Data", "Time Amount"};
  Outlet<UiText> cloudCoins{"Cloud Data", "Coin Amount"};
  Outlet<UiText> cloudSkaters{"Cloud Data", "Skaters Amount"};
  Outlet<UiText> cloudBoards{"Cloud Data", "Boards Amount"};
  Outlet<UiText> cloudTime{"Cloud Data", "Time Amount"};
  MenuSegue<CloudConfirmMenuViewController> confirmSegue;
  MenuSegue<CloudUpdateMenuViewController> updateAppSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;

  void Action_Choose(bool useCloudData);

  /// A play time in seconds as the screen shows it: hours:minutes:seconds without leading zeros
  /// (3725 reads 1:2:5, 59 reads 0:0:59).
  static std::string FormatSeconds(int seconds);

 private:
  struct SideOutlets {
    Outlet<UiText>& coins;
    Outlet<UiText>& skaters;
    Outlet<UiText>& boards;
    Outlet<UiText>& time;
  };
  /// Shows one side's data string, read into its pairs.
  static void ShowSide(const StringDictionary& side, const SideOutlets& outlets);
};

}  // namespace gv
