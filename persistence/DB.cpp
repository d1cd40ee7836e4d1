#include "persistence/DB.h"

#include <cstdint>
#include <vector>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/prefs/Preferences.h"
#include "persistence/CloudSaveWriter.h"
#include "persistence/DataBase.h"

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

}  // namespace

bool DB::BatchSave(DataBase& dataBase, const std::function<void()>& block) {
  dataBase.timeStamp.SetValue(RoundHalfEven(dataBase.time));
  {
    const OpenBatch batch;
    if (block) block();
  }
  const bool written = gOpenBatches > 0 || Preferences::Shared().Flush();
  if (!written) {
    DevLog::Error("saves", "the batch could not be written to disk; it stays in memory and goes with the next save");
  }
  if (dataBase.usesICloud() && dataBase.isSyncingWithICloud) {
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
  database.LoadFromDataString(*database.foundICloudDataString);
  database.isSyncingWithICloud = true;
  UploadDataString(database);
  database.isICloudConflict = false;
}

void DB::SyncOverridingICloud(DataBase& database) {
  database.isSyncingWithICloud = true;
  UploadDataString(database);
  database.isICloudConflict = false;
}

void DB::LoadFromICloud(DataBase& /*database*/, const std::function<void()>& /*completionBlock*/,
                        bool /*shouldRecheck*/) {
  DevLog::Trace("Start Search");
}

void DB::UploadDataString(const DataBase& database) {
  CloudSaveWriter::Shared()->SaveGameDataToICloud(database.iCloudFileName(), ToAsciiBytes(database.GetDataString()));
}

}  // namespace gv
