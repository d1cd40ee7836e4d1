#pragma once

#include "persistence/KeyValueType.h"

namespace gv {

/// A 32-bit float, kept in the preferences storage as a float. Text form: the shortest decimal
/// that reads back to exactly the same float ("0.1", "1e+20"), so a data string round trip never
/// changes a bit.
class FloatValue final : public KeyValueType {
 public:
  FloatValue(std::string key, float defaultValue, DataBase* owner = nullptr);

  float Value() const { return rawValue; }
  void SetValue(float newValue);

  std::string GetSavableString() const override;
  void SetUsingStringValue(std::string_view value) override;

 private:
  float rawValue;
};

}  // namespace gv
