/*
 * Builds and runs a table of upgrades whose rows a subclass lists through Items. Setup turns each
 * listed item into a copy of the row template and remembers its view with the upgrade it sells.
 * Refresh then reads levels and prices from UpgradeShop into those views, and runs after Setup, on
 * opening and after each purchase attempt. Titles, descriptions and icons are written only when a
 * row is built.
 */
#include "ui/screens/upgrades/UpgradeTableMenuViewController.h"

#include <algorithm>
#include <optional>

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "progression/UpgradeShop.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/VerticalTableButton.h"

namespace gv {

void UpgradeTableMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(table);
  members.Add(nsfSegue);
}

void UpgradeTableMenuViewController::Setup() {
  MenuViewController::Setup();
  // Cleared before the table check, so a repeated Setup keeps no entries for the deleted rows, and
  // without a table the list stays empty and Refresh has no rows to visit.
  upgrades.clear();
  VerticalTableView* rows = table.Get();
  if (rows == nullptr) return;
  rows->Initialize();
  rows->DeleteAllItems();
  for (const ItemContent& content : Items()) AddItem(content);
  // Comes after the loop because AddItem puts the rows in as children of the table's node.
  rows->ReloadItemsFromChildren();
  Refresh();
}

UpgradeTableMenuViewController::ItemContent UpgradeTableMenuViewController::Translated(UpgradeKind value,
                                                                                       const std::string& titleKey,
                                                                                       const std::string& key,
                                                                                       const std::string& sprite) {
  const TranslationSource& texts = TranslationSource::Shared();
  // The keys are resolved here, once per Setup, so rows already built keep their wording until
  // Setup runs again.
  return {value, texts.GetString(titleKey), texts.GetString(key), sprite};
}

// Relies on Setup having checked that the table exists. Outlets missing inside the row are skipped
// one by one, while a missing template drops the whole row and logs an error for each item.
void UpgradeTableMenuViewController::AddItem(const ItemContent& content) {
  const TemplateRef& row = ConstantsController::Shared().upgrades.upgradeItemPrefab;
  const UpgradeTableItemView* source = row.Get() != nullptr ? row.Get()->GetComponent<UpgradeTableItemView>() : nullptr;
  if (source == nullptr) {
    DevLog::Error("menu " + GetNode().Name(), "the upgrade row template \"" + row.name +
                                                  "\" is missing or has no UpgradeTableItemView; no row is shown");
    return;
  }
  Node& copy = GetScene().Instantiate(*row.Get(), &table->GetNode());
  // Named after the level it sells, so a script or a test finds the row by its path.
  copy.SetName(UpgradeKindKey(content.value));
  UpgradeTableItemView* view = copy.GetComponent<UpgradeTableItemView>();
  if (UiText* text = view->nameText.Get()) text->text = content.title;
  if (UiText* text = view->description.Get()) text->text = content.description;
  if (UiText* text = view->maxText.Get()) text->text = TranslationSource::Shared().GetString("upgrade_max");
  if (UiImage* icon = view->image.Get()) icon->sprite = content.sprite;
  if (VerticalTableButton* button = view->button.Get()) {
    // The kind is captured by value because content refers to an element of the temporary list in
    // Setup, which is gone by the time a button is clicked.
    button->OnClick.Subscribe([this, value = content.value] { Action_Buy(value); });
  }
  upgrades.push_back({view, content.value});
}

void UpgradeTableMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Levels and coins may have changed since Setup filled the rows.
  Refresh();
}

void UpgradeTableMenuViewController::Refresh() {
  const float levels = static_cast<float>(UpgradeShop::GetMaximumLevel());
  for (const Upgrade& upgrade : upgrades) {
    const std::optional<int> price = UpgradeShop::GetPrice(upgrade.value);
    // No price means nothing is left to buy, so the button is hidden and the price text keeps its
    // last value.
    if (VerticalTableButton* button = upgrade.view->button.Get()) TrySetActive(button->GetNode(), price.has_value());
    if (UiText* text = upgrade.view->priceText.Get(); text != nullptr && price) text->text = std::to_string(*price);
    if (UiImage* fill = upgrade.view->fill.Get()) {
      Node& meter = fill->GetNode();
      const Vec3& scale = meter.LocalScale();
      // A damaged save's level outside 0 ... maximum shows as the nearest end.
      const float level = std::clamp(static_cast<float>(UpgradeShop::GetLevel(upgrade.value)), 0.0f, levels);
      // The added one keeps a sliver visible at level 0 and fills the meter at the maximum: with a
      // maximum of 5, level 0 gives 1/6, level 2 gives 3/6 and level 5 gives 6/6. Only the x scale
      // changes.
      meter.SetLocalScale({(level + 1.0f) / (levels + 1.0f), scale.y, scale.z});
    }
  }
  CoinButton::UpdateCoinUI();
}

void UpgradeTableMenuViewController::Action_Buy(UpgradeKind value) {
  // Must come before Buy, so that an override still sees the old level.
  WillBuy(value);
  // The shop checks the saved coins and spends them together with the new level in one save.
  if (UpgradeShop::Buy(value).outcome == PurchaseResult::Outcome::NotEnoughCoins) PerformSegue(nsfSegue);
  // Runs whatever the outcome, so the rows and coin displays match the saved state even after a
  // refused purchase.
  Refresh();
  // A row at its maximum has lost its button, which the pad may have been on.
  RefreshFocus();
}

}  // namespace gv
