#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gv {

/// The values of a preferences store held in memory, each key with one kind. Reading a key with
/// another kind than it holds gives the default, as a stored value of the wrong type would.
class PreferenceValues {
 public:
  using Value = std::variant<int, float, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  int GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
  }
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const Value* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

  void Set(std::string_view key, Value value) { values_.insert_or_assign(std::string(key), std::move(value)); }
  /// True when the key was there.
  bool Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
  }
  void Clear() { values_.clear(); }
  const Map& All() const { return values_; }

 private:
  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const Value* value = Find(key);
    const T* typed = value != nullptr ? std::get_if<T>(value) : nullptr;
    return typed != nullptr ? *typed : defaultValue;
  }

  Map values_;
};

}  // namespace gv
