#pragma once

#include <string>
#include <vector>

#include "run/tuning/TuningEnums.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/framework/widgets/VerticalTableView.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

namespace gv {

/// A table of upgrades for sale, one row per upgrade: its icon, name, description, a meter of
/// its level and a buy button with the next level's price, hidden at the maximum level. A
/// purchase the saved coins do not cover opens the not-enough-coins notice and changes nothing.
///
/// The skills and the powerups screens differ only in the upgrades they list (Items below).
class UpgradeTableMenuViewController : public MenuViewController {
 public:
  Outlet<VerticalTableView> table{"Table"};
  MenuSegue<NotEnoughCoinsMenuViewController> nsfSegue;

  /// A row of the table and the saved level it sells.
  struct Upgrade {
    UpgradeTableItemView* view = nullptr;
    UpgradeKind value = UpgradeKind::UpgradeOllie;
  };
  std::vector<Upgrade> upgrades;  ///< in table order, from Setup on

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  /// Every row's meter and price from the saved levels, then every coin display.
  void Refresh();
  void Action_Buy(UpgradeKind value);

 protected:
  /// What a row shows: the texts are the player's texts, the icon a sprite of the interface.
  struct ItemContent {
    UpgradeKind value;
    std::string title;
    std::string description;
    std::string sprite;
  };
  /// A row whose title and description are the player's texts of two translation keys.
  static ItemContent Translated(UpgradeKind value, const std::string& titleKey, const std::string& key,
                                const std::string& sprite);
  /// The rows, in table order.
  virtual std::vector<ItemContent> Items() const = 0;
  /// Runs before a purchase is tried.
  virtual void WillBuy(UpgradeKind /*value*/) {}

 private:
  void AddItem(const ItemContent& content);
};

}  // namespace gv
