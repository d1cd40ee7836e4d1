/*
 * Settles the consent setting before it leaves. LoadingMenuViewController branches on
 * ShouldVerifyAnalyticsForNewUser, so as long as the false saved here stands, the loading screen
 * passes over the consent path and goes by NewUser alone.
 */
#include "ui/screens/startup/AdsAnalyticsMenuViewController.h"

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "services/ads/GoogleAdsController.h"

namespace gv {

void AdsAnalyticsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(yesButton);
  members.Add(noButton);
  members.Add(nextSegue);
  members.Add(newUserSegue);
}

void AdsAnalyticsMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&settings] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
  // Where the platform asks for the player's consent to ads, this is where it asks.
  GoogleAdsController::Shared().Initialize();
  // NewUser is only read here; NewUserMenuViewController clears it when it opens.
  if (GameData::Shared()->NewUser.Value()) {
    PerformSegue(newUserSegue);
  } else {
    PerformSegue(nextSegue);
  }
}

}  // namespace gv
