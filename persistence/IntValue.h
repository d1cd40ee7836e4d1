#pragma once

#include "persistence/KeyValueType.h"

namespace gv {

/// Where a value keeps its content.
enum class ValueStorage {
  Preferences,  ///< read at construction and written through to the preferences storage
  MemoryOnly,   ///< starts at the default at every launch and is never written
};

/// A 32-bit signed int, kept in the preferences storage as an int. Text form: decimal, with a
/// leading "-" for negatives.
class IntValue final : public KeyValueType {
 public:
  IntValue(std::string key, int defaultValue, DataBase* owner = nullptr,
           ValueStorage storage = ValueStorage::Preferences);

  int Value() const { return rawValue; }
  void SetValue(int newValue);

  std::string GetSavableString() const override;
  void SetUsingStringValue(std::string_view value) override;

 private:
  ValueStorage storage_;
  int rawValue;
};

}  // namespace gv
