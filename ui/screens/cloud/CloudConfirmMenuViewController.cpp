/*
 * Asks the final question about the save the conflict screen chose and, on yes, applies it through
 * DB, leaves the screen and reloads what depends on the save. The chosen side arrives in
 * useCloudData, which must be set before the screen opens. A version conflict overrides everything
 * and leads to the update screen.
 */
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"

#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"
#include "ui/screens/shop/ShopModels.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

// The one instantiation of links to this screen; the conflict screen's header declares it extern
// and relies on it.
template class MenuSegue<CloudConfirmMenuViewController>;

const FieldTable<CloudConfirmMenuViewController>& CloudConfirmMenuViewController::Fields() {
  static const FieldTable<CloudConfirmMenuViewController> table{
      Field("cloudDataKey", &CloudConfirmMenuViewController::cloudDataKey),
      Field("localDataKey", &CloudConfirmMenuViewController::localDataKey),
  };
  return table;
}

void CloudConfirmMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(yesButton);
  members.Add(noButton);
  members.Add(message);
  members.Add(doneSegue);
  members.Add(newUserSegue);
  members.Add(backSegue);
  members.Add(updateAppSegue);
}

void CloudConfirmMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = yesButton.Get()) button->OnClick.Subscribe([this] { Action_Yes(); });
  if (UiButton* button = noButton.Get()) button->OnClick.Subscribe([this] { Action_No(); });
}

void CloudConfirmMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  if (UiText* label = message.Get()) {
    // Chosen on each opening, since the side may differ from last time.
    label->text = TranslationSource::Shared().GetString(useCloudData ? cloudDataKey : localDataKey);
  }
}

void CloudConfirmMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (GameData::Shared()->isVersionConflict) PerformSegue(updateAppSegue);
}

void CloudConfirmMenuViewController::Action_Yes() {
  GameData& data = *GameData::Shared();
  // The conflict may be flagged before UpdateFrame has moved on, so a tap must not apply anything.
  if (data.isVersionConflict) return;
  if (useCloudData) {
    DB::SyncFromICloud(data);
  } else {
    DB::SyncOverridingICloud(data);
  }
  PerformSegue(doneSegue);
  // Must follow the sync, so that both controllers start from the save that won.
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  if (useCloudData) {
    // The skater and the board the cloud copy chose.
    shop_models::ReloadRunSkater();
    shop_models::ReloadRunBoard();
  }
  // Read after the sync, so it is the winning save that decides whether the new-user screen
  // follows.
  if (data.NewUser.Value()) PerformSegue(newUserSegue);
}

}  // namespace gv
