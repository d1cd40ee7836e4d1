#pragma once

#include <string>
#include <string_view>

#include "persistence/OrderedDictionary.h"

// The dictionary text of the dictionary values: entries in order as key, separator, value,
// separator, ... without the last separator ("0|1|5|1"), and "[Empty]" for no entries. There is no
// escaping: keys and values never hold their dictionary's separator.
namespace gv {

/// The text of an empty dictionary.
inline constexpr std::string_view kEmptyDictionaryText = "[Empty]";

IntDictionary StringToIntDictionary(std::string_view rawString, char separator);
std::string IntDictionaryToString(const IntDictionary& dictionary, char separator);
StringDictionary StringToStringDictionary(std::string_view rawString, char separator);
std::string StringDictionaryToString(const StringDictionary& dictionary, char separator);

}  // namespace gv
