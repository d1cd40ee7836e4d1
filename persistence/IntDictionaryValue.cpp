/*
 * Looks up single entries in the map held in memory, without reading the preferences again.
 */
#include "persistence/IntDictionaryValue.h"

namespace gv {

std::optional<int> IntDictionaryValue::GetValue(std::string_view itemKey) const {
  const int* value = Value().Find(itemKey);
  return value != nullptr ? std::optional<int>(*value) : std::nullopt;
}

// A stored 0 comes back as 0; only an absent key gives defaultValue.
int IntDictionaryValue::GetValue(std::string_view itemKey, int defaultValue) const {
  return GetValue(itemKey).value_or(defaultValue);
}

}  // namespace gv
