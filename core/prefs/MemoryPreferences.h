#pragma once

#include <map>
#include <string>
#include <variant>

#include "core/prefs/Preferences.h"

namespace gv {

/// Preferences kept in memory only (tests, and the fallback when no store can be opened).
/// A value read with the wrong kind gives the default, as the file store does.
class MemoryPreferences final : public Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  int GetInt(std::string_view key, int defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Flush() override;

  int FlushCount() const { return flushCount_; }
  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
  int flushCount_ = 0;
};

}  // namespace gv
