/*
 * Forwards the preference calls to a PreferenceValues member and counts the flushes. Reads see a
 * write at once, without waiting for Flush(), and the values are gone when the object is.
 */
#pragma once

#include "core/prefs/PreferenceValues.h"
#include "core/prefs/Preferences.h"

namespace gv {

/// Preferences kept in memory only (tests, and the fallback when no store can be opened).
class MemoryPreferences final : public Preferences {
 public:
  int GetInt(std::string_view key, int defaultValue) const override { return values_.GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return values_.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return values_.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
  void SetFloat(std::string_view key, float value) override { values_.Set(key, value); }
  // The explicit std::string is required: a string_view does not convert implicitly to any kind
  // the variant holds.
  void SetString(std::string_view key, std::string_view value) override { values_.Set(key, std::string(value)); }
  void DeleteKey(std::string_view key) override { values_.Erase(key); }
  void DeleteAll() override { values_.Clear(); }
  bool Flush() override {
    ++flushCount_;
    return true;
  }

  int FlushCount() const { return flushCount_; }
  // Refers to the live map, so later writes show through it and it must not be used after this
  // object is gone.
  const PreferenceValues::Map& Values() const { return values_.All(); }

 private:
  PreferenceValues values_;
  int flushCount_ = 0;
};

}  // namespace gv
