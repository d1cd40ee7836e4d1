/*
 * Keeps a float in memory in step with its preferences entry; text is parsed first and then takes
 * the same write path as a direct set.
 */
#include "persistence/FloatValue.h"

#include "core/prefs/Preferences.h"
#include "persistence/SaveText.h"

namespace gv {

// Key() is read here because key has already been moved into the base, which is built before
// rawValue.
FloatValue::FloatValue(std::string key, float defaultValue, DataBase* owner)
    : KeyValueType(std::move(key), owner), rawValue(Preferences::Shared().GetFloat(Key(), defaultValue)) {}

void FloatValue::SetValue(float newValue) {
  rawValue = newValue;
  Preferences::Shared().SetFloat(Key(), rawValue);
}

std::string FloatValue::GetSavableString() const { return savetext::FormatFloat(rawValue); }

void FloatValue::SetUsingStringValue(std::string_view value) {
  if (const std::optional<float> parsed = savetext::ParseFloat(value)) {
    SetValue(*parsed);
  } else {
    LogRejected(value, "a decimal number in the float range");
  }
}

}  // namespace gv
