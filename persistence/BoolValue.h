#pragma once

#include "persistence/KeyValueType.h"

namespace gv {

/// A switch, kept in the preferences storage as the int 1 (true) or 0 (false); any stored int
/// other than 0 reads as true. Text form: "1" or "0"; only the text "1" reads as true.
class BoolValue final : public KeyValueType {
 public:
  BoolValue(std::string key, bool defaultValue, DataBase* owner = nullptr);

  bool Value() const { return rawValue; }
  void SetValue(bool newValue);

  std::string GetSavableString() const override;
  void SetUsingStringValue(std::string_view value) override;

 private:
  bool rawValue;
};

}  // namespace gv
