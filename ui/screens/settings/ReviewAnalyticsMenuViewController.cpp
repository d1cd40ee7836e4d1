/*
 * Lets the player change the personalised-ads choice and move on. A press on the switch inverts
 * the saved setting at once and shows the result; continuing initialises the ads controller before
 * the segue, whether or not the switch was touched.
 */
#include "ui/screens/settings/ReviewAnalyticsMenuViewController.h"

#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "services/ads/GoogleAdsController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/settings/SettingsSwitches.h"

namespace gv {

void ReviewAnalyticsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(nextButton);
  members.Add(personalizedAdsSwitch);
  members.Add(nextSegue);
}

void ReviewAnalyticsMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = nextButton.Get()) button->OnClick.Subscribe([this] { Action_Next(); });
  settings_switches::OnPress(personalizedAdsSwitch.Get(), [this] { Action_Toggle(); });
}

void ReviewAnalyticsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  settings_switches::Show(personalizedAdsSwitch.Get(), SettingsData::Shared()->UsePersonalizedAds);
}

void ReviewAnalyticsMenuViewController::Action_Toggle() {
  // Held by reference so that Show displays the value Invert has just written; a copy would still
  // hold the old choice.
  BoolValue& choice = SettingsData::Shared()->UsePersonalizedAds;
  settings_switches::Invert(choice);
  settings_switches::Show(personalizedAdsSwitch.Get(), choice);
}

void ReviewAnalyticsMenuViewController::Action_Next() {
  GoogleAdsController::Shared().Initialize();
  PerformSegue(nextSegue);
}

}  // namespace gv
