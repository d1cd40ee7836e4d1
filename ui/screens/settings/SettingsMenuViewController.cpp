/*
 * Connects the settings screen's buttons and switches to saved settings, web links and other
 * screens. A switch press inverts its saved value and then calls UpdateUI, which sets the switches
 * from the saved settings, so what is drawn follows what is stored. Resetting everything goes
 * through a question first, and while that question shows, the menu button and the pad's focus
 * belong to it. The other screens are reached through segues, which RegisterMembers hands over
 * together with the outlets.
 */
#include "ui/screens/settings/SettingsMenuViewController.h"

#include "audio/SceneAudioController.h"
#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "run/control/GameplayTutorialController.h"
#include "run/tuning/ConstantsController.h"
#include "services/ads/GoogleAdsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/settings/ConfirmationQuestion.h"
#include "ui/screens/settings/SaveCodeMenuViewController.h"
#include "ui/screens/settings/SettingsSwitches.h"

namespace gv {

// The links to this screen from screens that declare it without its class.
template class MenuSegue<SettingsMenuViewController>;

namespace {
// Subscribes the action to the button's click, or does nothing when the outlet finds no button.
void OnSettingsClick(const Outlet<UiButton>& button, std::function<void()> action) {
  if (UiButton* target = button.Get()) target->OnClick.Subscribe(std::move(action));
}
}  // namespace

// Takes in each outlet and segue the class declares, after the base class's own; a member added to
// the header belongs in this list too.
void SettingsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(backButton);
  members.Add(musicPanel);
  members.Add(soundPanel);
  members.Add(notificationsPanel);
  members.Add(adsPanel);
  members.Add(privacyButton);
  members.Add(eulaButton);
  members.Add(moreGamesButton);
  members.Add(analyticsButton);
  members.Add(resetAllButton);
  members.Add(tutorialButton);
  members.Add(withdrawConsentButton);
  members.Add(displayButton);
  members.Add(controlsButton);
  members.Add(saveCodeButton);
  members.Add(resetConfirmation);
  members.Add(confirmResetButton);
  members.Add(cancelResetButton);
  members.Add(backSegue);
  members.Add(tutorialSegue);
  members.Add(analyticsSegue);
  members.Add(displaySegue);
  members.Add(controlsSegue);
  members.Add(saveCodeSegue);
}

void SettingsMenuViewController::Setup() {
  MenuViewController::Setup();
  OnSettingsClick(tutorialButton, [this] { Action_Tutorial(); });
  OnSettingsClick(resetAllButton, [this] { Action_ResetAll(); });
  OnSettingsClick(backButton, [this] { Action_Back(); });
  // The switch rows go through OnPress instead of OnSettingsClick, because the button sits inside
  // the row's switch and the on and off labels are translated at the same time. SwitchOf gives
  // null for a missing row, which OnPress accepts.
  settings_switches::OnPress(settings_switches::SwitchOf(musicPanel), [this] { Action_Music(); });
  settings_switches::OnPress(settings_switches::SwitchOf(soundPanel), [this] { Action_Sound(); });
  settings_switches::OnPress(settings_switches::SwitchOf(notificationsPanel), [this] { Action_Notifications(); });
  settings_switches::OnPress(settings_switches::SwitchOf(adsPanel), [this] { Action_AdsSwitch(); });
  OnSettingsClick(privacyButton, [this] { Action_PrivacyPolicy(); });
  OnSettingsClick(eulaButton, [this] { Action_EULA(); });
  OnSettingsClick(moreGamesButton, [this] { Action_MoreGames(); });
  OnSettingsClick(analyticsButton, [this] { Action_Analytics(); });
  OnSettingsClick(withdrawConsentButton, [this] { Action_WithdrawConsent(); });
  OnSettingsClick(displayButton, [this] { Action_Display(); });
  OnSettingsClick(controlsButton, [this] { Action_Controls(); });
  OnSettingsClick(saveCodeButton, [this] { Action_SaveCode(); });
  OnSettingsClick(confirmResetButton, [this] { Action_ConfirmResetAll(); });
  OnSettingsClick(cancelResetButton, [this] { Action_CancelResetAll(); });
  // The question starts hidden here and is hidden again at each opening, so one left open never
  // greets the player on return.
  ShowResetConfirmation(false);
}

void SettingsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  ShowResetConfirmation(false);
  // Settings and coins can change while another screen is open, so the display is read again at
  // each opening.
  UpdateUI();
}

void SettingsMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (!IsOpen()) return;
  // An open question takes the press as a cancel, and the screen stays; without a question the
  // press goes back.
  if (IsAskingToReset()) {
    Action_CancelResetAll();
  } else {
    Action_Back();
  }
}

// Safe to call as often as needed, since it reads the saved values and changes none of them; a
// missing switch is skipped.
void SettingsMenuViewController::UpdateUI() {
  const SettingsData& settings = *SettingsData::Shared();
  settings_switches::Show(settings_switches::SwitchOf(musicPanel), settings.Music);
  settings_switches::Show(settings_switches::SwitchOf(soundPanel), settings.Sound);
  settings_switches::Show(settings_switches::SwitchOf(notificationsPanel), settings.Notifications);
  settings_switches::Show(settings_switches::SwitchOf(adsPanel), settings.UsePersonalizedAds);
  CoinButton::UpdateCoinUI();
}

void SettingsMenuViewController::Action_Music() {
  // The value is inverted and saved before it is read below, so the branch sees the new state:
  // music that was on is now off and goes to StopAllMusic, and music that was off starts the menu
  // track.
  settings_switches::Invert(SettingsData::Shared()->Music);
  // Without a scene audio controller the setting is still saved and its switch still updated.
  if (SceneAudioController* audio = SceneAudioController::Shared()) {
    if (SettingsData::Shared()->Music.Value()) {
      audio->RestartMusic(MusicType::Menu);
    } else {
      audio->StopAllMusic();
    }
  }
  UpdateUI();
}

void SettingsMenuViewController::Action_Sound() {
  // Unlike the music switch, this one gives the audio controller no order; it changes the saved
  // value and the display.
  settings_switches::Invert(SettingsData::Shared()->Sound);
  UpdateUI();
}

void SettingsMenuViewController::Action_Notifications() {
  settings_switches::Invert(SettingsData::Shared()->Notifications);
  UpdateUI();
}

void SettingsMenuViewController::Action_AdsSwitch() {
  settings_switches::Invert(SettingsData::Shared()->UsePersonalizedAds);
  UpdateUI();
}

void SettingsMenuViewController::Action_PrivacyPolicy() {
  // The address is looked up in the constants at the press, so a changed value there needs no
  // change here.
  Device::Shared().OpenURL(ConstantsController::Shared().app.privacyPolicyLink);
}

void SettingsMenuViewController::Action_EULA() { Device::Shared().OpenURL(ConstantsController::Shared().app.eulaLink); }

void SettingsMenuViewController::Action_MoreGames() {
  Device::Shared().OpenURL(ConstantsController::Shared().app.moreGamesLink);
}

void SettingsMenuViewController::Action_ResetAll() {
  // Nothing is deleted yet. The question is shown before the focus is refreshed, because the focus
  // methods look at whether it is visible.
  ShowResetConfirmation(true);
  RefreshFocus();
}

void SettingsMenuViewController::Action_ConfirmResetAll() {
  Preferences& store = Preferences::Shared();
  store.DeleteAll();
  // The deletion is flushed before quitting, so that it does not depend on a later write that the
  // closing game might not reach.
  store.Flush();
  DevLog::Trace("Restart Game");
  // Quitting also spares this screen from reloading what is in memory, which still holds the
  // values from before the deletion.
  Device::Shared().Quit();
}

void SettingsMenuViewController::Action_CancelResetAll() {
  // Hidden first, so the refreshed focus goes back to the screen's usual views.
  ShowResetConfirmation(false);
  RefreshFocus();
}

void SettingsMenuViewController::Action_Tutorial() {
  // A fresh tutorial course and skater; the new-user screen then switches to the tutorial.
  if (GameplayTutorialController* tutorial = GameplayTutorialController::Shared()) tutorial->ResetTutorial();
  // Runs even when there is no tutorial controller; the reset is then simply left out.
  PerformSegue(tutorialSegue);
}

void SettingsMenuViewController::Action_WithdrawConsent() {
  // The ads' consent choices are offered again where the ads service keeps them; the analytics
  // stop at once, and their consent is asked for again at the next start.
  GoogleAdsController::Shared().OpenPrivacyOptions();
  SettingsData& settings = *SettingsData::Shared();
  // The saved flag marks the analytics question as due again. The settings object is shared, so
  // the reference captured here outlives this method.
  DB::BatchSave(settings, [&settings] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(true); });
}

// Read from the question's own visibility, with no separate flag that could disagree with the
// screen.
bool SettingsMenuViewController::IsAskingToReset() const { return confirmation_question::IsShown(resetConfirmation); }

void SettingsMenuViewController::ShowResetConfirmation(bool shown) {
  confirmation_question::Show(resetConfirmation, shown);
}

std::vector<FocusableView*> SettingsMenuViewController::GetFocusableViews() {
  // Keeps the pad from reaching the buttons behind the question, which covers the whole screen.
  if (!IsAskingToReset()) return MenuViewController::GetFocusableViews();
  return confirmation_question::FocusableViews(confirmResetButton, cancelResetButton);
}

FocusableView* SettingsMenuViewController::GetDefaultFocusedElement() {
  // Cancel comes first, so pressing at once deletes nothing. When no question is open, or cancel
  // cannot take the focus, the base class decides.
  if (FocusableView* cancel = IsAskingToReset() ? confirmation_question::FocusOf(cancelResetButton) : nullptr) {
    return cancel;
  }
  return MenuViewController::GetDefaultFocusedElement();
}

}  // namespace gv
