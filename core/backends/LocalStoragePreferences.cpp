/*
 * Keeps preferences in memory and saves them in batches to a store that can change only one key at
 * a time. Getters and setters work on values_, while pendingKeys_ and pendingClear_ note what the
 * store has yet to receive. Flush writes the batch as a single journal entry, applies it key by
 * key and then removes the journal. The constructor loads the stored values and completes a
 * journal left behind. Applying a batch twice gives the same result, so a half-finished one is
 * simply run again from the start.
 */
#include "core/backends/LocalStoragePreferences.h"

#include <charconv>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/log/DevLog.h"
#include "core/text/FloatText.h"

namespace gv {

namespace {

constexpr std::string_view kLogWhere = "prefs local storage";

using Value = PreferenceValues::Value;

// The store holds only text, so a two-character tag keeps the type: 5 becomes "i:5" and the string
// "a:b" becomes "s:a:b".
std::string EncodeValue(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    return "f:" + floattext::FormatShortest(*f);
  }
  return "s:" + std::get<std::string>(value);
}

// Reverses EncodeValue. Only the first two characters are the tag, so a string may itself contain
// colons, and "s:" alone is an empty string.
std::optional<Value> DecodeValue(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string_view body = text.substr(2);
  switch (text[0]) {
    case 'i': {
      int value = 0;
      const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
      // The whole body must be the number: "12x" parses as 12 but stops before the x and is
      // refused, as is a number too large for int.
      if (error != std::errc() || end != body.data() + body.size() || body.empty()) return std::nullopt;
      return Value(value);
    }
    case 'f': {
      const std::optional<float> value = floattext::Parse(body);
      if (!value) return std::nullopt;
      return Value(*value);
    }
    case 's':
      return Value(std::string(body));
    default:
      return std::nullopt;
  }
}

}  // namespace

LocalStoragePreferences::LocalStoragePreferences(std::unique_ptr<KeyValueStorage> storage, std::string_view nameSpace)
    : storage_(std::move(storage)),
      valuePrefix_(std::string(nameSpace) + ":"),
      journalKey_(std::string(nameSpace) + "-journal") {
  // The values go first because the journal is newer and is laid over them. The journal key has
  // "-journal" where the value prefix has its colon, so LoadValues does not take it for a
  // preference.
  LoadValues();
  LoadJournal();
}

LocalStoragePreferences::~LocalStoragePreferences() {
  if (HasPendingBatch()) Flush();
}

void LocalStoragePreferences::LoadValues() {
  for (const std::string& storageKey : storage_->Keys()) {
    // A starts-with test; keys of other users of the same store are passed over.
    if (storageKey.rfind(valuePrefix_, 0) != 0) continue;
    const std::optional<std::string> text = storage_->Read(storageKey);
    if (!text) continue;
    const std::optional<Value> value = DecodeValue(*text);
    if (!value) {
      // Left in the store untouched: it may be a newer build's format.
      DevLog::Warning(kLogWhere, "\"" + storageKey + "\" holds an unreadable value; the key reads as unset");
      continue;
    }
    values_.Set(storageKey.substr(valuePrefix_.size()), *value);
  }
}

void LocalStoragePreferences::LoadJournal() {
  const std::optional<std::string> text = storage_->Read(journalKey_);
  if (!text) return;
  const nlohmann::json journal = nlohmann::json::parse(*text, nullptr, false);
  // A missing field gets its neutral default, while a journal that is no object gives null for all
  // three, so the one type check below catches both kinds of damage.
  const nlohmann::json clear = journal.is_object() ? journal.value("clear", nlohmann::json(false)) : nlohmann::json();
  const nlohmann::json sets = journal.is_object() ? journal.value("set", nlohmann::json::object()) : nlohmann::json();
  const nlohmann::json removals =
      journal.is_object() ? journal.value("remove", nlohmann::json::array()) : nlohmann::json();
  if (!clear.is_boolean() || !sets.is_object() || !removals.is_array()) {
    DevLog::Warning(kLogWhere, "the save journal is unreadable; it is discarded and the stored values stand");
    storage_->Remove(journalKey_);
    return;
  }
  DevLog::Warning(kLogWhere, "completing a save that was interrupted");
  // Comes before the sets and removals, which were recorded after the clear and must survive it.
  if (clear.get<bool>()) {
    values_.Clear();
    pendingClear_ = true;
  }
  for (const auto& [key, encoded] : sets.items()) {
    const std::optional<Value> value = encoded.is_string() ? DecodeValue(encoded.get<std::string>()) : std::nullopt;
    if (!value) {
      DevLog::Warning(kLogWhere, "the save journal holds an unreadable value for \"" + key + "\"; it is skipped");
      continue;
    }
    values_.Set(key, *value);
    // Marking the key as pending makes Flush write it again, whether or not the interrupted save
    // had got that far.
    pendingKeys_.insert(key);
  }
  for (const auto& key : removals) {
    if (!key.is_string()) continue;
    values_.Erase(key.get<std::string>());
    pendingKeys_.insert(key.get<std::string>());
  }
  // Writes the journal afresh before applying it, so a second interruption can be completed in the
  // same way.
  Flush();
}

int LocalStoragePreferences::GetInt(std::string_view key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}
float LocalStoragePreferences::GetFloat(std::string_view key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}
std::string LocalStoragePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}
bool LocalStoragePreferences::HasKey(std::string_view key) const { return values_.Has(key); }

// Records only the key; its value is looked up at Flush. Several changes to one key therefore cost
// one write, and a set followed by a delete ends as a removal.
void LocalStoragePreferences::Touch(std::string_view key) {
  if (pendingKeys_.find(key) == pendingKeys_.end()) pendingKeys_.emplace(key);
}

void LocalStoragePreferences::SetInt(std::string_view key, int value) {
  values_.Set(key, value);
  Touch(key);
}
void LocalStoragePreferences::SetFloat(std::string_view key, float value) {
  values_.Set(key, value);
  Touch(key);
}
void LocalStoragePreferences::SetString(std::string_view key, std::string_view value) {
  values_.Set(key, std::string(value));
  Touch(key);
}
void LocalStoragePreferences::DeleteKey(std::string_view key) {
  values_.Erase(key);
  Touch(key);
}
void LocalStoragePreferences::DeleteAll() {
  values_.Clear();
  // Earlier changes are covered by the clear. Keys set afterwards are noted again and applied
  // after it.
  pendingKeys_.clear();
  pendingClear_ = true;
}

std::string LocalStoragePreferences::JournalText() const {
  nlohmann::json journal = {{"clear", pendingClear_}, {"set", nlohmann::json::object()}, {"remove", nlohmann::json::array()}};
  const auto& values = values_.All();
  for (const std::string& key : pendingKeys_) {
    const auto it = values.find(key);
    // A pending key that has no value in memory must have been deleted. Setting a and deleting b
    // puts a under "set" and b under "remove".
    if (it != values.end()) {
      journal["set"][key] = EncodeValue(it->second);
    } else {
      journal["remove"].push_back(key);
    }
  }
  // By default dump throws on invalid UTF-8; with this handler it writes a replacement character
  // instead.
  return journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool LocalStoragePreferences::ApplyPending() {
  if (pendingClear_) {
    // Goes through the store's keys, not values_, so entries that could not be decoded are cleared
    // too. Keys() returned its own list, so removing during the loop is fine.
    for (const std::string& storageKey : storage_->Keys()) {
      if (storageKey.rfind(valuePrefix_, 0) == 0 && !storage_->Remove(storageKey)) return false;
    }
  }
  const auto& values = values_.All();
  for (const std::string& key : pendingKeys_) {
    const auto it = values.find(key);
    const bool applied = it != values.end() ? storage_->Write(StorageKey(key), EncodeValue(it->second))
                                            : storage_->Remove(StorageKey(key));
    // Stops at the first refusal and leaves the pending marks alone, so the next Flush repeats the
    // whole batch.
    if (!applied) return false;
  }
  return true;
}

bool LocalStoragePreferences::Flush() {
  if (!HasPendingBatch()) return true;
  // This comes before any value key is touched, so a refusal here leaves the stored preferences as
  // they were.
  if (!storage_->Write(journalKey_, JournalText())) {
    DevLog::Error(kLogWhere,
                  "the browser refused the save (storage full or blocked); the values stay in memory and the next "
                  "save tries again");
    return false;
  }
  // From here on the batch is durable: an interruption is completed from the journal at the next
  // start.
  if (!ApplyPending() || !storage_->Remove(journalKey_)) {
    DevLog::Error(kLogWhere,
                  "a save stopped half way (storage full?); it is kept in the journal and completed later");
    return false;
  }
  // Forgotten only now, since each failure above relies on the batch still being pending.
  pendingKeys_.clear();
  pendingClear_ = false;
  return true;
}

}  // namespace gv
