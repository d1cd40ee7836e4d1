/*
 * Shows the local and the cloud save side by side and passes the player's choice to the
 * confirmation screen. On opening, both data strings are split into key and value pairs and go
 * through the same display code. Nothing is applied here, and a version conflict leads to the
 * update screen instead.
 */
#include "ui/screens/cloud/CloudConflictMenuViewController.h"

#include <algorithm>

#include "persistence/DB.h"
#include "persistence/DictionaryText.h"
#include "persistence/GameData.h"
#include "persistence/SaveText.h"
#include "persistence/SettingsData.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

// The one instantiation of links to this screen, which the confirmation screen's header declares
// extern.
template class MenuSegue<CloudConflictMenuViewController>;

namespace {

// Owned items of a purchase-states text: the entries whose value is 1.
int OwnedItemCount(const StringDictionary& side, std::string_view key) {
  const std::string* text = side.Find(key);
  int owned = 0;
  // States 1, 0 and 1 count as 2 owned. A missing key is read as the text "[Empty]".
  for (const auto& [id, state] : StringToIntDictionary(text != nullptr ? *text : "[Empty]", '|')) owned += state == 1 ? 1 : 0;
  return owned;
}

void ShowConflictText(const Outlet<UiText>& outlet, const std::string& text) {
  if (UiText* label = outlet.Get()) label->text = text;
}

}  // namespace

void CloudConflictMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  // Buttons and texts are different outlet types, so they are listed through their common base.
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &cloudButton, &localButton, &localCoins, &localSkaters, &localBoards, &localTime, &cloudCoins, &cloudSkaters,
           &cloudBoards, &cloudTime}) {
    members.Add(*outlet);
  }
  members.Add(confirmSegue);
  members.Add(updateAppSegue);
}

void CloudConflictMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = cloudButton.Get()) button->OnClick.Subscribe([this] { Action_Choose(true); });
  if (UiButton* button = localButton.Get()) button->OnClick.Subscribe([this] { Action_Choose(false); });
}

void CloudConflictMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  SettingsData& settings = *SettingsData::Shared();
  // Opening the screen withdraws an earlier skip, so ShouldOpenCloudConflict reports a version
  // conflict again until it is skipped anew.
  DB::BatchSave(settings, [&settings] { settings.SkipICloudVersion.SetValue(false); });
  const GameData& data = *GameData::Shared();
  ShowSide(data.GetDictionaryFromString(data.GetDataString()), {localCoins, localSkaters, localBoards, localTime});
  ShowSide(data.GetDictionaryFromString(data.foundICloudDataString.value_or("")),
           {cloudCoins, cloudSkaters, cloudBoards, cloudTime});
}

void CloudConflictMenuViewController::ShowSide(const StringDictionary& side, const SideOutlets& outlets) {
  // The coins are shown as the side stores them, not as a number read back.
  const std::string* coins = side.Find("Coins");
  ShowConflictText(outlets.coins, coins != nullptr ? *coins : "0");
  ShowConflictText(outlets.skaters, std::to_string(OwnedItemCount(side, "CharacterPurchaseStates")));
  ShowConflictText(outlets.boards, std::to_string(OwnedItemCount(side, "BoardPurchaseStates")));
  const std::string* stamp = side.Find(DataBase::kTimeStampKey);
  const std::optional<int> seconds = stamp != nullptr ? savetext::ParseInt(*stamp) : std::nullopt;
  // A missing, unreadable or negative time counts as 0 and shows 0:0:0.
  ShowConflictText(outlets.time, FormatSeconds(std::max(seconds.value_or(0), 0)));
}

std::string CloudConflictMenuViewController::FormatSeconds(int seconds) {
  // The operators work left to right: for 7384, 7384 / 3600 is 2, the remainder 184 / 60 is 3, and
  // 7384 % 60 is 4, giving 2:3:4.
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60) + ":" + std::to_string(seconds % 60);
}

void CloudConflictMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Checked every frame, so a conflict flagged while the screen is open is caught as well.
  if (GameData::Shared()->isVersionConflict) PerformSegue(updateAppSegue);
}

void CloudConflictMenuViewController::Action_Choose(bool useCloudData) {
  // Set before the segue, because the confirmation screen picks its question from this flag as it
  // opens.
  if (CloudConfirmMenuViewController* confirm = confirmSegue.Destination()) confirm->useCloudData = useCloudData;
  PerformSegue(confirmSegue);
}

}  // namespace gv
