#pragma once

#include "persistence/KeyValueType.h"

namespace gv {

/// A text, kept in the preferences storage as a string. Text form: the text itself.
class StringValue final : public KeyValueType {
 public:
  StringValue(std::string key, std::string defaultValue, DataBase* owner = nullptr);

  const std::string& Value() const { return rawValue; }
  void SetValue(std::string newValue);

  std::string GetSavableString() const override;
  void SetUsingStringValue(std::string_view value) override;

 private:
  std::string rawValue;
};

}  // namespace gv
