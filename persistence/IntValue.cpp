/*
 * Keeps an int in memory and, when its storage is Preferences, in the store as well; parsed text
 * goes through SetValue, so both ways of changing it obey the storage choice.
 */
#include "persistence/IntValue.h"

#include "core/prefs/Preferences.h"
#include "persistence/SaveText.h"

namespace gv {

IntValue::IntValue(std::string key, int defaultValue, DataBase* owner, ValueStorage storage)
    : KeyValueType(std::move(key), owner),
      storage_(storage),
      rawValue(storage == ValueStorage::Preferences ? Preferences::Shared().GetInt(Key(), defaultValue)
                                                    : defaultValue) {}

void IntValue::SetValue(int newValue) {
  rawValue = newValue;
  // Skipping the write keeps a MemoryOnly "_T_" from overwriting the stamp of the data set that
  // stores it.
  if (storage_ == ValueStorage::Preferences) Preferences::Shared().SetInt(Key(), rawValue);
}

std::string IntValue::GetSavableString() const { return std::to_string(rawValue); }

void IntValue::SetUsingStringValue(std::string_view value) {
  if (const std::optional<int> parsed = savetext::ParseInt(value)) {
    SetValue(*parsed);
  } else {
    LogRejected(value, "a whole number in the int range");
  }
}

}  // namespace gv
