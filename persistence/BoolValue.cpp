/*
 * Holds a switch in memory and mirrors it to the preferences, so reads come from the member while
 * both setters write through.
 */
#include "persistence/BoolValue.h"

#include "core/prefs/Preferences.h"

namespace gv {

// The base is initialised first, so Key() is ready for the lookup.
BoolValue::BoolValue(std::string key, bool defaultValue, DataBase* owner)
    : KeyValueType(std::move(key), owner), rawValue(Preferences::Shared().GetInt(Key(), defaultValue ? 1 : 0) != 0) {}

void BoolValue::SetValue(bool newValue) {
  rawValue = newValue;
  Preferences::Shared().SetInt(Key(), rawValue ? 1 : 0);
}

std::string BoolValue::GetSavableString() const { return rawValue ? "1" : "0"; }

void BoolValue::SetUsingStringValue(std::string_view value) { SetValue(value == "1"); }

}  // namespace gv
