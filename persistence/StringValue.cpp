/*
 * Holds a text in memory and writes it to the preferences on every change; the text form also goes
 * through SetValue, so both copies stay in step.
 */
#include "persistence/StringValue.h"

#include "core/prefs/Preferences.h"

namespace gv {

// Uses Key() because the parameter was already handed to the base.
StringValue::StringValue(std::string key, std::string defaultValue, DataBase* owner)
    : KeyValueType(std::move(key), owner), rawValue(Preferences::Shared().GetString(Key(), defaultValue)) {}

void StringValue::SetValue(std::string newValue) {
  rawValue = std::move(newValue);
  Preferences::Shared().SetString(Key(), rawValue);
}

std::string StringValue::GetSavableString() const { return rawValue; }

void StringValue::SetUsingStringValue(std::string_view value) { SetValue(std::string(value)); }

}  // namespace gv
