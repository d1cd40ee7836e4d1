#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "persistence/DictionaryText.h"
#include "persistence/KeyValueType.h"
#include "persistence/SaveText.h"

namespace gv {

/// What the two dictionary values share: a map from text keys to V kept in the preferences
/// storage as its dictionary text (see DictionaryText.h), written whole on every change.
template <typename V>
class DictionaryValue : public KeyValueType {
 public:
  using Dictionary = OrderedDictionary<V>;

  /// The character between keys and values in the dictionary text.
  char Separator() const { return separator_; }

  const Dictionary& Value() const { return rawValue; }
  /// Replaces the whole map and writes its text.
  void SetValue(Dictionary newValue) {
    rawValue = std::move(newValue);
    Write();
  }
  /// Sets or replaces one entry and writes the whole text. An entry whose key or value holds the
  /// separator could not be read back (it would split into other entries), so it is refused
  /// with a development-log line and the map stays as it is.
  void SetValue(std::string itemKey, V newValue) {
    if (!FitsText(itemKey) || !FitsText(ItemText(newValue))) {
      DevLog::Warning("saves: " + Key(), "entry \"" + savetext::Excerpt(itemKey) + "\" -> \"" +
                                           savetext::Excerpt(ItemText(newValue)) + "\" holds the separator '" +
                                           std::string(1, separator_) + "'; not stored");
      return;
    }
    rawValue.Set(std::move(itemKey), std::move(newValue));
    Write();
  }

  std::string GetSavableString() const override { return ToText(rawValue, separator_); }
  /// Replaces the map with the one read from the text and writes the map's own text, written
  /// anew (so pairs that did not parse are gone from the store as well).
  void SetUsingStringValue(std::string_view value) override { SetValue(FromText(value, separator_)); }

 protected:
  DictionaryValue(std::string key, char separator, const Dictionary& defaultValue, DataBase* owner)
      : KeyValueType(std::move(key), owner),
        separator_(separator),
        rawValue(FromText(Preferences::Shared().GetString(Key(), ToText(defaultValue, separator)), separator)) {}

 private:
  static std::string ToText(const Dictionary& dictionary, char separator) {
    if constexpr (std::is_same_v<V, int>) {
      return IntDictionaryToString(dictionary, separator);
    } else {
      return StringDictionaryToString(dictionary, separator);
    }
  }
  static Dictionary FromText(std::string_view text, char separator) {
    if constexpr (std::is_same_v<V, int>) {
      return StringToIntDictionary(text, separator);
    } else {
      return StringToStringDictionary(text, separator);
    }
  }
  static std::string ItemText(const V& value) {
    if constexpr (std::is_same_v<V, int>) {
      return std::to_string(value);
    } else {
      return value;
    }
  }
  bool FitsText(std::string_view text) const { return text.find(separator_) == std::string_view::npos; }
  void Write() { Preferences::Shared().SetString(Key(), ToText(rawValue, separator_)); }

  char separator_;
  Dictionary rawValue;
};

}  // namespace gv
