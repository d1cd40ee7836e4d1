#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/CloudSaveStore.h"
#include "services/gameservices/RetryWait.h"
#include "services/gameservices/ServicesConnection.h"

namespace gv {

/// The cloud's saved games with the game services server as the cloud: the device's own cloud
/// store (a folder, the browser's storage) stays the copy the game reads at once, and the synced
/// saved game (the game data set's) goes up to the server whenever the game writes it.
///
/// The server numbers each player's copy; a write names the version it was based on. A write based
/// on an old version (another device wrote since) is refused; the server's copy then replaces the
/// device's and `conflictFound` is called, so the game raises the cloud conflict and the player
/// chooses. Uploads that get no answer wait, the newest bytes only, until the server answers.
class ServerCloudSaves final : public CloudSaveStore {
 public:
  /// The server's version of the synced copy this device last read or wrote.
  static constexpr std::string_view kVersionKey = "GameService.Server.CloudVersion";

  ServerCloudSaves(ServicesConnection& connection, std::unique_ptr<CloudSaveStore> deviceCopies, std::string syncedName,
                   std::function<void()> conflictFound);

  bool SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  CloudSavedGame LoadSavedGame(const std::string& fileName) const override;
  std::string SetAside(const std::string& fileName) override;

  /// Reads the server's copy once signed in, then calls done: a copy another device wrote
  /// replaces the device's; the device's copy goes up when the server has none or an older one of
  /// this device. done is called whatever the answer (without the server the device's copy stays).
  void Refresh(std::function<void()> done);
  /// Retries a waiting upload once its wait is over; called every frame.
  void Update();
  bool IsUploadWaiting() const { return waiting_.has_value(); }

 private:
  void Upload();
  void TakeServerCopy(int64_t version, const std::string& data);
  int64_t KnownVersion() const;
  void SetKnownVersion(int64_t version);

  ServicesConnection& connection_;
  std::unique_ptr<CloudSaveStore> deviceCopies_;
  std::string syncedName_;
  std::function<void()> conflictFound_;
  std::optional<std::vector<uint8_t>> waiting_;  ///< bytes not yet taken by the server
  bool uploading_ = false;
  RetryWait retry_;
};

}  // namespace gv
