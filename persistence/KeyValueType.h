#pragma once

#include <string>
#include <string_view>

namespace gv {

class DataBase;

/// One saved value bound to one key of the preferences storage. A value reads its stored content
/// once, when it is constructed, keeps it in memory and writes every change straight through to
/// Preferences::Shared() (the store commits them with the next flush, see DB::BatchSave).
///
/// A value constructed with an owning data set joins that set's stored values in construction
/// order, which is the order of the data string; it must then live as long as its owner (data
/// sets hold their values as fields).
class KeyValueType {
 public:
  virtual ~KeyValueType() = default;
  KeyValueType(const KeyValueType&) = delete;
  KeyValueType& operator=(const KeyValueType&) = delete;

  /// The storage key, also the value's name in the data string.
  const std::string& Key() const { return key_; }

  /// The value as text: what the data string holds for it.
  virtual std::string GetSavableString() const = 0;
  /// Reads the value from text (as GetSavableString writes it) and writes it through. Text that
  /// does not parse leaves the value as it is, with a development-log line.
  virtual void SetUsingStringValue(std::string_view value) = 0;

 protected:
  /// owner may be null for a value that belongs to no data set.
  KeyValueType(std::string key, DataBase* owner);

  /// Logs that text could not be taken as this value, which keeps its content.
  void LogRejected(std::string_view text, std::string_view expected) const;

 private:
  std::string key_;
};

}  // namespace gv
