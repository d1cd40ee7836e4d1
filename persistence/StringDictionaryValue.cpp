/*
 * Looks up an entry and returns a copy, which stays valid when the dictionary changes.
 */
#include "persistence/StringDictionaryValue.h"

namespace gv {

std::optional<std::string> StringDictionaryValue::GetValue(std::string_view itemKey) const {
  const std::string* value = Value().Find(itemKey);
  return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace gv
