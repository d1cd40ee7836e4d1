/*
 * Shows the comfort settings and saves a new choice on each press. Setup connects the buttons and
 * switches to the actions; a setting's action writes to the shared SettingsData and then calls
 * UpdateUI, which reads everything back through DisplayComfort. The screen therefore shows values
 * as they are applied, not as they are stored. Opening it runs the same refresh.
 */
#include "ui/screens/settings/DisplaySettingsMenuViewController.h"

#include <string>

#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "ui/screens/settings/DisplayComfort.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/settings/SettingsSwitches.h"

namespace gv {

namespace {

// A panel without a switch is skipped, so the other settings still show.
void ShowDisplaySwitch(const Outlet<SettingsItemPanel>& panel, bool on) {
  if (Switch* toggle = settings_switches::SwitchOf(panel)) toggle->SetIsOn(on);
}

}  // namespace

void DisplaySettingsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(backButton);
  members.Add(textSizeButton);
  members.Add(textSizeText);
  members.Add(highContrastPanel);
  members.Add(colourSafePanel);
  members.Add(reducedMotionPanel);
  members.Add(captionsPanel);
  members.Add(backSegue);
}

void DisplaySettingsMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
  if (UiButton* button = textSizeButton.Get()) button->OnClick.Subscribe([this] { Action_TextSize(); });
  settings_switches::OnPress(settings_switches::SwitchOf(highContrastPanel), [this] { Action_HighContrast(); });
  settings_switches::OnPress(settings_switches::SwitchOf(colourSafePanel), [this] { Action_ColourSafe(); });
  settings_switches::OnPress(settings_switches::SwitchOf(reducedMotionPanel), [this] { Action_ReducedMotion(); });
  settings_switches::OnPress(settings_switches::SwitchOf(captionsPanel), [this] { Action_SoundCaptions(); });
}

void DisplaySettingsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  UpdateUI();
}

void DisplaySettingsMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  // The base class handles the press first; the segue back is performed only if the menu is still
  // open after that.
  if (IsOpen()) Action_Back();
}

void DisplaySettingsMenuViewController::UpdateUI() {
  const DisplayComfort comfort = DisplayComfort::Read();
  if (UiText* size = textSizeText.Get()) size->text = std::to_string(comfort.textSizePercent) + " %";
  ShowDisplaySwitch(highContrastPanel, comfort.highContrastHud);
  ShowDisplaySwitch(colourSafePanel, comfort.colourSafePalette);
  ShowDisplaySwitch(reducedMotionPanel, comfort.reducedMotion);
  ShowDisplaySwitch(captionsPanel, comfort.soundCaptions);
}

void DisplaySettingsMenuViewController::Action_TextSize() {
  SettingsData& settings = *SettingsData::Shared();
  // Steps from the applied size, not the stored one. A stored 120 is shown as 100, so the press
  // saves 115; stepping from 120 itself would give 100 and the press would change nothing on
  // screen.
  const int next = DisplayComfort::NextTextSize(DisplayComfort::Read().textSizePercent);
  DB::BatchSave(settings, [&] { settings.TextSize.SetValue(next); });
  UpdateUI();
}

void DisplaySettingsMenuViewController::Action_HighContrast() {
  settings_switches::Invert(SettingsData::Shared()->HighContrastHud);
  UpdateUI();
}

void DisplaySettingsMenuViewController::Action_ColourSafe() {
  settings_switches::Invert(SettingsData::Shared()->ColourSafePalette);
  UpdateUI();
}

void DisplaySettingsMenuViewController::Action_ReducedMotion() {
  SettingsData& settings = *SettingsData::Shared();
  // The setting has three states, so it cannot simply be inverted like the other switches. With -1
  // saved and the system asking for reduced motion, Read gives true and the press saves 0. From
  // then on the saved value decides, and no press here brings -1 back.
  const bool reduced = !DisplayComfort::Read().reducedMotion;
  DB::BatchSave(settings, [&] { settings.ReducedMotion.SetValue(reduced ? 1 : 0); });
  UpdateUI();
}

void DisplaySettingsMenuViewController::Action_SoundCaptions() {
  settings_switches::Invert(SettingsData::Shared()->SoundCaptions);
  UpdateUI();
}

}  // namespace gv
