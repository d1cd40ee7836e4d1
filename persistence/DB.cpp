#include "persistence/DB.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/prefs/Preferences.h"
#include "persistence/CloudSaveStore.h"
#include "persistence/DataBase.h"
#include "persistence/SaveText.h"
#include "persistence/SavedGameNames.h"

namespace gv {

namespace {

// Batch saves running right now, outermost first. Only the outermost flushes.
int gOpenBatches = 0;

class OpenBatch {
 public:
  OpenBatch() { ++gOpenBatches; }
  ~OpenBatch() { --gOpenBatches; }
  OpenBatch(const OpenBatch&) = delete;
  OpenBatch& operator=(const OpenBatch&) = delete;
};

// The cloud copy is ASCII, one byte per character. The game saves nothing else, so a byte outside
// ASCII can only come from a damaged store; it is sent as "?" rather than as half a character.
std::vector<uint8_t> ToAsciiBytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size());
  size_t replaced = 0;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte > 0x7F) ++replaced;
    bytes.push_back(byte > 0x7F ? static_cast<uint8_t>('?') : byte);
  }
  if (replaced > 0) {
    DevLog::Warning("saves: cloud copy", std::to_string(replaced) + " bytes outside ASCII sent as \"?\"");
  }
  return bytes;
}

/// A digest of a data string that is the same on every platform and build (64-bit FNV-1a, hex).
std::string Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ULL;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digest(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) digest[static_cast<size_t>(i)] = kHex[hash & 0xF];
  return digest;
}

}  // namespace

bool DB::BatchSave(DataBase& dataBase, const std::function<void()>& block) {
  dataBase.timeStamp.SetValue(RoundHalfEven(dataBase.time));
  {
    const OpenBatch batch;
    if (block) block();
  }
  // The data goes to disk with the copy the cloud holds until this save's upload lands: killed in
  // between, the next launch finds that copy and knows the local data is merely newer.
  if (dataBase.usesICloud() && dataBase.isSyncingWithICloud && !dataBase.lastSyncedDigest.empty()) {
    Preferences::Shared().SetString(saved_game_names::LastSynced(dataBase.iCloudFileName()), dataBase.lastSyncedDigest);
  }
  const bool written = gOpenBatches > 0 || Preferences::Shared().Flush();
  if (!written) {
    DevLog::Error("saves", "the batch could not be written to disk; it stays in memory and goes with the next save");
  }
  // A nested batch is not on disk yet: only the outermost, once committed, goes to the cloud, so
  // the cloud never holds what a kill could still take back from the store.
  if (gOpenBatches == 0 && dataBase.usesICloud() && dataBase.isSyncingWithICloud) {
    DevLog::Trace("Save to cloud");
    UploadDataString(dataBase);
  }
  dataBase.time += 1.0;
  return written;
}

void DB::SyncFromICloud(DataBase& database) {
  if (!database.foundICloudDataString) {
    DevLog::Error("saves", "no cloud copy to take; the local data stays and syncing stays off");
    return;
  }
  KeepBackup(saved_game_names::LocalBackup(database.iCloudFileName()), database.GetDataString());
  database.LoadFromDataString(*database.foundICloudDataString);
  database.isSyncingWithICloud = true;
  UploadDataString(database);
  database.isICloudConflict = false;
}

void DB::SyncOverridingICloud(DataBase& database) {
  if (database.foundICloudDataString) {
    KeepBackup(saved_game_names::CloudBackup(database.iCloudFileName()), *database.foundICloudDataString);
  }
  database.isSyncingWithICloud = true;
  UploadDataString(database);
  database.isICloudConflict = false;
}

void DB::LoadFromICloud(DataBase& database, const std::function<void()>& completionBlock, bool shouldRecheck) {
  DevLog::Trace("Start Search");
  if (database.usesICloud() && (shouldRecheck || !database.isICloudConflict)) SearchCloudCopy(database);
  if (completionBlock) completionBlock();
}

bool DB::ReplaceFromDataString(DataBase& database, std::string_view dataString) {
  KeepBackup(saved_game_names::ImportBackup(database.iCloudFileName()), database.GetDataString());
  return database.LoadFromDataString(dataString);
}

void DB::SearchCloudCopy(DataBase& database) {
  const std::string fileName = database.iCloudFileName();
  CloudSaveStore& cloud = *CloudSaveStore::Shared();
  const CloudSavedGame saved = cloud.LoadSavedGame(fileName);
  if (saved.state == CloudSavedGame::State::Missing) {
    StartSyncing(database, true);
    return;
  }
  if (saved.state == CloudSavedGame::State::Unreadable) {
    DevLog::Error("cloud copy " + fileName, saved.problem + "; no conflict raised, and the copy is not overwritten");
    return;
  }
  const std::string text(saved.bytes.begin(), saved.bytes.end());
  if (const std::string problem = DamageOf(database, text); !problem.empty()) {
    const std::string aside = cloud.SetAside(fileName);
    DevLog::Error("cloud copy " + fileName, problem + "; no conflict raised, " +
                                                (aside.empty() ? "and the copy stays as it is" : "the copy is kept as " + aside));
    if (!aside.empty()) StartSyncing(database, true);
    return;
  }
  if (database.DoesMatchOlderString(text)) {
    database.lastSyncedDigest = Digest(text);
    StartSyncing(database, false);
    return;
  }
  // The copy this device synced last, untouched since: the local data only went on from it (a
  // save whose upload was cut off by the game being killed). No question to ask; it goes up now.
  const std::string stored = Preferences::Shared().GetString(saved_game_names::LastSynced(fileName), "");
  if (!stored.empty() && stored == Digest(text)) {
    DevLog::Trace("cloud copy " + fileName + ": the local data is newer than the copy this device synced last");
    StartSyncing(database, true);
    return;
  }
  database.foundICloudDataString = text;
  database.isSyncingWithICloud = false;
  database.isICloudConflict = true;
  if (database.GetVersionNumber(text) > database.version()) {
    database.isVersionConflict = true;
    DevLog::Trace("Update Required");
  }
}

// A data string as the game writes it: printable ASCII, "_V_" and a version of at least 1 first,
// ending with the separator. Anything else was not written whole by this game (a cut-off copy, a
// file edited or overwritten by something else) and is taken for damaged.
std::string DB::DamageOf(const DataBase& database, const std::string& text) {
  const std::string separator = database.propertySeparator();
  if (text.empty()) return "it is empty";
  if (text.size() > CloudSaveStore::kLargestSavedGame) return "it is larger than any data string";
  if (!savetext::IsPrintableAscii(text)) return "it holds bytes that are not printable ASCII";
  const std::string head = std::string(DataBase::kVersionKey) + separator;
  if (!text.starts_with(head)) return "it does not start with the data set's version";
  const size_t versionEnd = text.find(separator, head.size());
  const std::optional<int> version =
      versionEnd == std::string::npos ? std::nullopt : savetext::ParseInt(std::string_view(text).substr(head.size(), versionEnd - head.size()));
  if (!version || *version < 1) return "its version is not a whole number of at least 1";
  if (!text.ends_with(separator)) return "it is cut short (it does not end with the separator)";
  return {};
}

void DB::UploadDataString(DataBase& database) {
  const std::vector<uint8_t> bytes = ToAsciiBytes(database.GetDataString());
  CloudSaveStore::Shared()->SaveGameDataToICloud(database.iCloudFileName(), bytes);
  database.lastSyncedDigest = Digest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void DB::KeepBackup(const std::string& backupName, const std::string& text) {
  CloudSaveStore::Shared()->SaveGameDataToICloud(backupName, ToAsciiBytes(text));
}

void DB::StartSyncing(DataBase& database, bool uploadNow) {
  database.isSyncingWithICloud = true;
  if (uploadNow) UploadDataString(database);
}

}  // namespace gv
