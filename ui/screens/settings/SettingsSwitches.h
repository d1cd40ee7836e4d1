#pragma once

#include <functional>

#include "core/ui/UiButton.h"
#include "localisation/TranslationSource.h"
#include "persistence/BoolValue.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/framework/widgets/Switch.h"

namespace gv::settings_switches {

/// The switch of a settings row; null when the row or its switch is missing.
inline Switch* SwitchOf(const Outlet<SettingsItemPanel>& panel) {
  return panel.Get() != nullptr ? panel->switchButton.Get() : nullptr;
}

/// Writes "On" and "Off" on the switch's labels in the player's language.
inline void TranslateStates(Switch* toggle) {
  if (toggle == nullptr) return;
  const TranslationSource& texts = TranslationSource::Shared();
  for (SwitchText& label : toggle->labels) {
    label.onText = texts.GetString("ui_on");
    label.offText = texts.GetString("ui_off");
  }
}

/// Runs `action` when the switch's button is pressed, and writes its states in the player's
/// language.
inline void OnPress(Switch* toggle, std::function<void()> action) {
  if (toggle == nullptr) return;
  TranslateStates(toggle);
  if (UiButton* button = toggle->button.Get()) button->OnClick.Subscribe(std::move(action));
}

/// Shows a saved setting on its switch.
inline void Show(Switch* toggle, const BoolValue& setting) {
  if (toggle != nullptr) toggle->SetIsOn(setting.Value());
}

/// Turns a saved setting over, in one batch save of the settings.
inline void Invert(BoolValue& setting) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&setting] { setting.SetValue(!setting.Value()); });
}

}  // namespace gv::settings_switches
