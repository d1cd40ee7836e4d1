#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gv {

/// A map from text keys that remembers the order in which keys were first added. Dictionary texts
/// and data strings are written in that order, so two saves of the same content give the same
/// bytes. Replacing the value of a key keeps the key's place.
template <typename V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;
  using value_type = Entry;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = const_iterator;  ///< entries are changed only through Set

  OrderedDictionary() = default;
  OrderedDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
  }

  /// Adds the entry at the end, or replaces the value of an existing key in place.
  void Set(std::string key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }

  /// The value of key, or nullptr when the key is absent.
  const V* Find(std::string_view key) const {
    auto it = index_.find(key);
    return it != index_.end() ? &entries_[it->second].second : nullptr;
  }

  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const OrderedDictionary& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> index_;  ///< key -> position in entries_
};

using IntDictionary = OrderedDictionary<int>;
using StringDictionary = OrderedDictionary<std::string>;

}  // namespace gv
