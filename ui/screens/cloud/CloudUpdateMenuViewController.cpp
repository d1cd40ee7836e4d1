/*
 * Wires two buttons to two exits. Update hands the player to the store page and performs no segue,
 * while Skip records the choice in the saved settings and then picks the next screen by whether
 * the saved game belongs to a new user.
 */
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/tuning/ConstantsController.h"
#include "ui/screens/shop/StorePageOpener.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"

namespace gv {

template class MenuSegue<CloudUpdateMenuViewController>;

void CloudUpdateMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(updateButton);
  members.Add(skipButton);
  members.Add(doneSegue);
  members.Add(newUserSegue);
}

void CloudUpdateMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = updateButton.Get()) button->OnClick.Subscribe([this] { Action_Update(); });
  if (UiButton* button = skipButton.Get()) button->OnClick.Subscribe([this] { Action_Skip(); });
}

void CloudUpdateMenuViewController::Action_Update() {
  StorePageOpener::Open(ConstantsController::Shared().app.appStoreURL());
}

void CloudUpdateMenuViewController::Action_Skip() {
  SettingsData& settings = *SettingsData::Shared();
  // The flag is stored before the segue runs, so the next screen already finds it set.
  DB::BatchSave(settings, [&settings] { settings.SkipICloudVersion.SetValue(true); });
  // The two segues have different types; casting one to their shared base lets the conditional
  // yield a single reference for PerformSegue.
  PerformSegue(GameData::Shared()->NewUser.Value() ? static_cast<MenuSegueWrapper&>(newUserSegue) : doneSegue);
}

}  // namespace gv
