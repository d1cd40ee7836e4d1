/*
 * Fills a table with the saved lifetime statistics and offers a way to the leaderboard. Each
 * opening deletes the old rows, instantiates new ones from the templates in the interface tuning
 * and then has the table reload from its children, so rows must be added between those two calls.
 * The leaderboard button is switched on or off by the sign-in state in the same refresh, and the
 * pad's default focus depends in turn on whether that button is active.
 */
#include "ui/screens/settings/PlayerStatsMenuViewController.h"

#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "persistence/GameData.h"
#include "run/tuning/ConstantsController.h"
#include "services/gameservices/GameServicesController.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

namespace {
constexpr std::string_view kPlayerStatsLog = "player statistics";
}

const FieldTable<PlayerStatsMenuViewController>& PlayerStatsMenuViewController::Fields() {
  // Built on the first call; later calls return the same table.
  static const FieldTable<PlayerStatsMenuViewController> table{
      Field("bestComboKey", &PlayerStatsMenuViewController::bestComboKey),
      Field("totalPointsEarnedKey", &PlayerStatsMenuViewController::totalPointsEarnedKey),
      Field("longestGrindKey", &PlayerStatsMenuViewController::longestGrindKey),
      Field("totalGrindKey", &PlayerStatsMenuViewController::totalGrindKey),
      Field("longestManualKey", &PlayerStatsMenuViewController::longestManualKey),
      Field("totalManualKey", &PlayerStatsMenuViewController::totalManualKey),
      Field("tricksKey", &PlayerStatsMenuViewController::tricksKey),
      Field("highestMultiplierKey", &PlayerStatsMenuViewController::highestMultiplierKey),
      Field("bailsKey", &PlayerStatsMenuViewController::bailsKey),
  };
  return table;
}

void PlayerStatsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(table);
  members.Add(leaderboardButton);
}

void PlayerStatsMenuViewController::Setup() {
  MenuViewController::Setup();
  if (VerticalTableView* rows = table.Get()) rows->Initialize();
  if (UiButton* button = leaderboardButton.Get()) button->OnClick.Subscribe([this] { Action_ShowLeaderboard(); });
}

void PlayerStatsMenuViewController::Action_ShowLeaderboard() {
  GameServicesController::Shared().ShowLeaderboard(ConstantsController::Shared().leaderboards.gameplay());
}

FocusableView* PlayerStatsMenuViewController::GetDefaultFocusedElement() {
  const UiButton* button = leaderboardButton.Get();
  // The state in the hierarchy is tested, not just the button's own, because a button under an
  // inactive parent is hidden too.
  if (button != nullptr && button->GetNode().ActiveInHierarchy()) return MenuViewController::GetDefaultFocusedElement();
  // A hidden default would hold the pad's focus where no push leads away.
  MenuViewController* parent = ParentMenu();
  // Without a parent menu there is nothing to fall back on, and the result is null.
  return parent != nullptr ? parent->GetDefaultFocusedElement() : nullptr;
}

void PlayerStatsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  UpdateUI();
}

void PlayerStatsMenuViewController::UpdateUI() {
  VerticalTableView* rows = table.Get();
  if (rows != nullptr) {
    // Without this, every opening would append another set of seven rows below the old ones.
    rows->DeleteAllItems();
    const GameData& data = *GameData::Shared();
    AddStatItem(bestComboKey, data.StatBestCombo.Value());
    AddStatItem(totalPointsEarnedKey, data.StatTotalScore.Value());
    AddStatItem(longestGrindKey, data.StatLongestGrind.Value());
    AddStatItem(totalGrindKey, data.StatTotalGrindDistance.Value());
    AddStatItem(tricksKey, data.StatTricksPerformed.Value());
    AddStatItem(highestMultiplierKey, data.StatHighestMultiplier.Value());
    AddStatItem(bailsKey, data.StatTotalBails.Value());
    // AddStatItem puts the rows straight under the table's node, so the table learns of them only
    // here.
    rows->ReloadItemsFromChildren();
  }
  if (UiButton* button = leaderboardButton.Get()) {
    // The sign-in state is read only during this refresh, so a player who signs in while the
    // screen is open gets the button at the next UpdateUI.
    TrySetActive(button->GetNode(), GameServicesController::Shared().IsAuthenticated());
  }
}

// Creates one row and fills in its translated name and its amount. The table must have been found
// before the call, as UpdateUI makes sure.
void PlayerStatsMenuViewController::AddStatItem(const std::string& key, int amount) {
  const UIAssetModule& ui = ConstantsController::Shared().ui;
  // Seven created rows take the count from 0 to 7, so the first opening starts with statItemPrefab
  // and the second with statItemPrefabAlt.
  const TemplateRef& prefab = itemCount % 2 == 0 ? ui.statItemPrefab : ui.statItemPrefabAlt;
  if (prefab.Get() == nullptr) {
    DevLog::Error(kPlayerStatsLog,
                  "the interface tuning names no statistics row template (statItemPrefab, statItemPrefabAlt); the row " +
                      key + " is left out");
    return;
  }
  Node& row = GetScene().Instantiate(*prefab.Get(), &table->GetNode());
  if (const StatItemView* item = row.GetComponent<StatItemView>()) {
    if (UiText* name = item->statName.Get()) name->text = TranslationSource::Shared().GetString(key);
    if (UiText* value = item->statAmount.Get()) value->text = std::to_string(amount);
  }
  // A created row counts even if its name or amount text was not found.
  ++itemCount;
}

}  // namespace gv
