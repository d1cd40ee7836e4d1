/*
 * Serves typed reads and writes from a map held in memory. A getter falls back to the caller's
 * default in two cases: the key is missing, or it holds another kind of value. Setters replace
 * whatever the key held, kind included, so the last write decides which getter finds it.
 */
#include "core/prefs/MemoryPreferences.h"

namespace gv {

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null on a kind mismatch instead of throwing, and nothing is converted: after
  // SetFloat("a", 2.0f), GetInt("a", 7) returns 7.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void MemoryPreferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

bool MemoryPreferences::Flush() {
  // There is nothing to write out, so this cannot fail; only the count changes.
  ++flushCount_;
  return true;
}

}  // namespace gv
