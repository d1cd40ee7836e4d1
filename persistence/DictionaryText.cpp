#include "persistence/DictionaryText.h"

#include "core/log/DevLog.h"
#include "persistence/SaveText.h"
#include "persistence/TextPieces.h"

namespace gv {

namespace {

// Reading a dictionary text. "[Empty]", and any text of fewer than two pieces, is the empty
// dictionary. Otherwise the pieces pair up in order, empty pieces included, and a key seen again
// takes the later value.
//
// Texts the game did not write (a damaged store, a cloud copy) are read by the same rule, pair by
// pair: a pair whose value does not parse (for whole-number dictionaries: not a decimal 32-bit
// int) is dropped, a lone piece left at the end is dropped, and every pair that parses is kept.
// One development-log line per text says what was dropped, however long the text is; nothing
// else is reported and nothing is written back.
template <typename V, typename ParseValue>
OrderedDictionary<V> ReadDictionaryText(std::string_view rawString, char separator, ParseValue parseValue) {
  OrderedDictionary<V> dictionary;
  if (rawString == kEmptyDictionaryText) return dictionary;
  TextPieces pieces(rawString, std::string_view(&separator, 1), TextPieces::Empty::Keep);
  std::string_view key;
  std::string_view valueText;
  size_t pairs = 0;
  size_t droppedPairs = 0;
  std::string_view firstDropped;
  while (pieces.Next(key)) {
    if (!pieces.Next(valueText)) {
      if (pairs > 0) {
        DevLog::Warning("saves: dictionary text", "lone last piece \"" + savetext::Excerpt(key) + "\" ignored in \"" +
                                                    savetext::Excerpt(rawString) + "\"");
      }
      break;
    }
    ++pairs;
    if (std::optional<V> value = parseValue(valueText)) {
      dictionary.Set(std::string(key), std::move(*value));
    } else if (droppedPairs++ == 0) {
      firstDropped = valueText;
    }
  }
  if (droppedPairs > 0) {
    DevLog::Warning("saves: dictionary text", std::to_string(droppedPairs) + " entries with a value that is not a number "
                                                "dropped (first: \"" + savetext::Excerpt(firstDropped) + "\") in \"" +
                                                savetext::Excerpt(rawString) + "\"");
  }
  return dictionary;
}

template <typename V, typename FormatValue>
std::string WriteDictionaryText(const OrderedDictionary<V>& dictionary, char separator, FormatValue formatValue) {
  if (dictionary.Empty()) return std::string(kEmptyDictionaryText);
  std::string text;
  for (const auto& [key, value] : dictionary) {
    text.append(key).push_back(separator);
    text.append(formatValue(value)).push_back(separator);
  }
  text.pop_back();
  return text;
}

}  // namespace

IntDictionary StringToIntDictionary(std::string_view rawString, char separator) {
  return ReadDictionaryText<int>(rawString, separator, savetext::ParseInt);
}

std::string IntDictionaryToString(const IntDictionary& dictionary, char separator) {
  return WriteDictionaryText(dictionary, separator, [](int value) { return std::to_string(value); });
}

StringDictionary StringToStringDictionary(std::string_view rawString, char separator) {
  return ReadDictionaryText<std::string>(rawString, separator,
                                         [](std::string_view text) { return std::optional<std::string>(text); });
}

std::string StringDictionaryToString(const StringDictionary& dictionary, char separator) {
  return WriteDictionaryText(dictionary, separator, [](const std::string& value) { return value; });
}

}  // namespace gv
