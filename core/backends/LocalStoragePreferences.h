#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/backends/KeyValueStorage.h"
#include "core/prefs/PreferenceValues.h"
#include "core/prefs/Preferences.h"

namespace gv {

/// Preferences kept in a browser-style key-value store, one entry per saved value:
///   "<namespace>:<key>" -> "i:<decimal>" | "f:<decimal, exact for a float>" | "s:<text>"
/// where the namespace is "grindvale" for the game's saves; another namespace keeps a store of its
/// own beside them (the cloud copy), untouched by the saves' DeleteAll.
///
/// Values are read into memory when the store opens; writes change memory only, and Flush()
/// writes the batch of everything changed since the last successful flush. A batch is first
/// written whole as one journal entry ("<namespace>-journal", a single atomic write), then applied
/// key by key, then the journal is removed. A journal found at start-up is completed, not
/// discarded: it can only exist once the whole batch was durable in it, so completing it keeps the
/// newest save, while discarding it could leave the keys of a half-applied batch behind. Either
/// way a reload sees all of a batch or none of it.
///
/// A store that refuses a write (quota full, storage blocked in private browsing) is a log line:
/// the values stay in memory, the batch stays pending and the next flush tries it again.
class LocalStoragePreferences final : public Preferences {
 public:
  static constexpr std::string_view kGameNamespace = "grindvale";

  explicit LocalStoragePreferences(std::unique_ptr<KeyValueStorage> storage,
                                   std::string_view nameSpace = kGameNamespace);
  ~LocalStoragePreferences() override;
  LocalStoragePreferences(const LocalStoragePreferences&) = delete;
  LocalStoragePreferences& operator=(const LocalStoragePreferences&) = delete;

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

  /// True while changes wait for a flush that the store accepts.
  bool HasPendingBatch() const { return pendingClear_ || !pendingKeys_.empty(); }
  /// The storage key of the batch journal ("grindvale-journal" for the game's saves).
  const std::string& JournalKey() const { return journalKey_; }

 private:
  void LoadValues();
  void LoadJournal();
  std::string JournalText() const;
  bool ApplyPending();
  void Touch(std::string_view key);
  std::string StorageKey(std::string_view key) const { return valuePrefix_ + std::string(key); }

  std::unique_ptr<KeyValueStorage> storage_;
  std::string valuePrefix_;  ///< "<namespace>:"
  std::string journalKey_;   ///< "<namespace>-journal"
  PreferenceValues values_;
  // Keys changed (set or deleted) since the last flush the store accepted, so a refused batch is
  // written again, whole, by the next flush.
  std::set<std::string, std::less<>> pendingKeys_;
  bool pendingClear_ = false;  ///< DeleteAll() since the last accepted flush
};

}  // namespace gv
