/*
 * Puts the game services server behind a store on the device: loads and set-asides go straight to
 * that store, and a write of the synced name is also uploaded. The bytes the server has yet to
 * take sit in waiting_, and uploading_ keeps a second PUT from starting while one is open. Each
 * upload names the last known server version as its base, and Refresh compares that number with
 * the server's to choose between the copies. Delayed retries depend on Update being called every
 * frame.
 */
#include "services/cloud/ServerCloudSaves.h"

#include <algorithm>

#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"

namespace gv {

namespace {
constexpr const char* kServerCloudLog = "server cloud copy";

std::string TextOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

ServerCloudSaves::ServerCloudSaves(ServicesConnection& connection, std::unique_ptr<CloudSaveStore> deviceCopies,
                                   std::string syncedName, std::function<void()> conflictFound)
    : connection_(connection),
      deviceCopies_(std::move(deviceCopies)),
      syncedName_(std::move(syncedName)),
      conflictFound_(std::move(conflictFound)) {}

bool ServerCloudSaves::SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  const bool kept = deviceCopies_->SaveGameDataToICloud(fileName, bytes);
  if (kept && fileName == syncedName_) {
    // Newer bytes replace older waiting ones. If a PUT is open, Upload returns at once and that
    // PUT's answer handler sends these afterwards.
    waiting_ = bytes;
    Upload();
  }
  return kept;
}

CloudSavedGame ServerCloudSaves::LoadSavedGame(const std::string& fileName) const {
  return deviceCopies_->LoadSavedGame(fileName);
}

std::string ServerCloudSaves::SetAside(const std::string& fileName) { return deviceCopies_->SetAside(fileName); }

int64_t ServerCloudSaves::KnownVersion() const { return Preferences::Shared().GetInt(kVersionKey, 0); }

void ServerCloudSaves::SetKnownVersion(int64_t version) {
  Preferences& store = Preferences::Shared();
  // The preference is an int, so a larger 64-bit version is capped instead of losing its high
  // bits.
  store.SetInt(kVersionKey, static_cast<int>(std::min<int64_t>(version, INT32_MAX)));
  if (!store.Flush()) DevLog::Error(kServerCloudLog, "the copy's version could not be stored; the next launch reads it again");
}

void ServerCloudSaves::TakeServerCopy(int64_t version, const std::string& data) {
  // The bytes go first and the version second: a stop in between leaves the old version number, so
  // the next Refresh sees a difference and takes the server's copy again.
  deviceCopies_->SaveGameDataToICloud(syncedName_, std::vector<uint8_t>(data.begin(), data.end()));
  SetKnownVersion(version);
}

void ServerCloudSaves::Refresh(std::function<void()> done) {
  connection_.Call("GET", "/v1/cloud/" + syncedName_, nullptr, [this, done = std::move(done)](int status, const nlohmann::json& body) {
    const CloudSavedGame device = deviceCopies_->LoadSavedGame(syncedName_);
    const bool deviceHasCopy = device.state == CloudSavedGame::State::Found;
    if (status == 200 && body.is_object() && body.value("version", int64_t{0}) > 0 && body.value("data", "") != "") {
      const int64_t version = body["version"].get<int64_t>();
      const std::string data = body["data"].get<std::string>();
      // With version 5 known, a server at 7 has been written by someone else and its copy is
      // taken. A server still at 5 with different data means this device is ahead.
      if (version != KnownVersion() || !deviceHasCopy) {
        TakeServerCopy(version, data);
      } else if (TextOf(device.bytes) != data) {
        // Saved here while the server could not be reached: the server still holds what this
        // device wrote last, so the newer copy goes up.
        waiting_ = device.bytes;
      }
    } else if (status == 404) {
      // With no copy on the server, the next PUT has to name base version 0.
      SetKnownVersion(0);
      if (deviceHasCopy) waiting_ = device.bytes;
    } else {
      DevLog::Warning(kServerCloudLog, "the server's copy could not be read (" + ServicesConnection::Describe(status, body) +
                                           "); the device's copy stays");
    }
    if (waiting_) Upload();
    if (done) done();
  });
}

void ServerCloudSaves::Update() {
  if (!waiting_ || uploading_ || !retry_.Waiting()) return;
  if (retry_.Tick()) Upload();
}

void ServerCloudSaves::Upload() {
  if (!waiting_ || uploading_ || !connection_.HasSession()) return;
  uploading_ = true;
  // The handler keeps its own copy of what was sent, since a save during the call may change
  // waiting_.
  const std::vector<uint8_t> sent = *waiting_;
  const nlohmann::json body = {{"baseVersion", KnownVersion()}, {"data", TextOf(sent)}};
  connection_.Call("PUT", "/v1/cloud/" + syncedName_, body, [this, sent](int status, const nlohmann::json& answer) {
    // Cleared before the answer is examined, because the Upload below would otherwise return at
    // its own guard.
    uploading_ = false;
    if (status == 200 && answer.is_object() && answer.contains("version") && answer["version"].is_number_integer()) {
      SetKnownVersion(answer["version"].get<int64_t>());
      retry_.Reset();
      // If A was sent and the game saved B meanwhile, waiting_ now holds B, which goes up based on
      // the version just stored.
      if (waiting_ == sent) {
        waiting_.reset();
      } else {
        Upload();  // the game saved again meanwhile
      }
      return;
    }
    if (status == 409 && answer.is_object() && answer.contains("version") && answer["version"].is_number_integer() &&
        answer.contains("data") && answer["data"].is_string()) {
      DevLog::Trace("cloud copy " + syncedName_ + ": another device wrote version " + std::to_string(answer["version"].get<int64_t>()));
      // The refused bytes are dropped before the new version is stored; left waiting, they would
      // go up under that version and overwrite the other device's copy. The conflict call comes
      // last, so its handler finds the server's copy already in place.
      waiting_.reset();
      TakeServerCopy(answer["version"].get<int64_t>(), answer["data"].get<std::string>());
      if (conflictFound_) conflictFound_();
      return;
    }
    if (ServicesConnection::IsFinalRefusal(status)) {
      DevLog::Error(kServerCloudLog, "the server refused the copy (" + ServicesConnection::Describe(status, answer) +
                                         "); it stays on this device only");
      // Sending the same bytes again would not help, so Update has nothing to retry until another
      // save or Refresh fills waiting_.
      waiting_.reset();
      return;
    }
    // waiting_ keeps its bytes for the retry. A new save does not sit out this wait, as it calls
    // Upload directly.
    const int frames = retry_.Start();
    DevLog::Warning(kServerCloudLog, "upload waits (" + ServicesConnection::Describe(status, answer) + "); retrying in " +
                                         std::to_string(frames) + " frames");
  });
}

}  // namespace gv
