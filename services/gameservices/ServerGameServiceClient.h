#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/gameservices/GameServiceClient.h"
#include "services/gameservices/RetryWait.h"
#include "services/gameservices/ServicesConnection.h"

namespace gv {

class ServerCloudSaves;

/// The game service on the game services server (grindvale-services), for a game started with a
/// server address; without one the local service stands in. Sign-in is by this device's key (made
/// once, stored); the server answers with the player's id and a session for this launch. After
/// sign-in the server's cloud copy is read before the sign-in is answered, so the start-up search
/// for a cloud conflict sees it.
///
/// The server takes a score only with the recording of the run that made it, which it replays
/// before the score counts: a score without a recording is not posted. Posts wait in a queue kept
/// in the preferences store, oldest first, until the server answers: across launches and without
/// a network, with a growing wait between tries. A post the server refuses (a recording that does
/// not replay to its score) leaves the queue with a log line.
class ServerGameServiceClient final : public GameServiceClient {
 public:
  static constexpr std::string_view kDeviceKeyKey = "GameService.Server.DeviceKey";
  static constexpr std::string_view kOutboxKey = "GameService.Server.Outbox";
  /// Posts kept waiting at most; the oldest goes first when more are queued.
  static constexpr size_t kLongestOutbox = 50;
  /// The recording of the run that made a score; nothing when there is none.
  using RecordingSource = std::function<std::optional<std::vector<uint8_t>>(long long score)>;

  /// cloud: the saved games that sync through this server, refreshed after each sign-in; may be
  /// null.
  ServerGameServiceClient(ServicesConnection& connection, ServerCloudSaves* cloud);

  void Activate(bool debugLogging) override { debugLogging_ = debugLogging; }
  void AuthenticateLocalPlayer(std::function<void(bool success)> answer) override;
  GameServicePlayer LocalPlayer() const override { return player_; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool success)> answer) override;
  void LoadTopScores(const std::string& leaderboardId, int count,
                     std::function<void(const GameServiceScores& result)> answer) override;
  void ShowLeaderboards() override;

  void SetRecordingSource(RecordingSource source) { recordingSource_ = std::move(source); }
  /// Hands arrived answers on, signs in again and sends waiting posts when their wait is over;
  /// called every frame.
  void Update();
  size_t WaitingPosts() { return Outbox().size(); }

 private:
  struct QueuedPost {
    int64_t id = 0;  ///< the queue's own number, to match an answer to its post
    std::string leaderboardId;
    long long score = 0;
    std::string tag;
    std::string recording;  ///< base64
  };

  void SignIn(std::function<void(bool success)> answer);
  void SendNextPost();
  void WaitBeforeRetry(const std::string& why);
  /// The queue, read from the store on first use.
  std::vector<QueuedPost>& Outbox();
  static std::vector<QueuedPost> ReadOutbox();
  void StoreOutbox();
  void FinishPost(int64_t id, bool taken);
  std::string DeviceKey();
  void Trace(const std::string& line) const;

  ServicesConnection& connection_;
  ServerCloudSaves* cloud_;
  RecordingSource recordingSource_;
  GameServicePlayer player_;
  bool debugLogging_ = false;
  bool signingIn_ = false;
  bool posting_ = false;
  RetryWait retry_;
  std::optional<std::vector<QueuedPost>> outbox_;
  std::map<int64_t, std::function<void(bool)>> postAnswers_;
};

}  // namespace gv
