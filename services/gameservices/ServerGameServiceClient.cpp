/*
 * Signs the device in, posts scores one at a time from a stored queue and reads the top scores.
 * ReportScore appends to the queue and SendNextPost sends its front; the answer either removes the
 * post through FinishPost or leaves it there behind a wait. Update drives this each frame: it
 * takes arrived answers first, then counts the wait, then sends or signs in. Sign-in and posting
 * share the one wait, while signingIn_ and posting_ keep a second request of the same kind from
 * starting.
 */
#include "services/gameservices/ServerGameServiceClient.h"

#include <algorithm>
#include <random>

#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "core/text/Base64.h"
#include "services/cloud/ServerCloudSaves.h"
#include "services/gameservices/LeaderboardView.h"
#include "services/gameservices/LocalGameServiceClient.h"

namespace gv {

namespace {

using nlohmann::json;

constexpr const char* kServerServiceLog = "server game service";
constexpr int kLargestTop = 50;

}  // namespace

// Neither object is owned, and the callbacks handed to the connection capture this, so the client
// must outlive its unanswered calls.
ServerGameServiceClient::ServerGameServiceClient(ServicesConnection& connection, ServerCloudSaves* cloud)
    : connection_(connection), cloud_(cloud) {}

void ServerGameServiceClient::Trace(const std::string& line) const {
  if (debugLogging_) DevLog::Trace(line);
}

std::string ServerGameServiceClient::DeviceKey() {
  Preferences& store = Preferences::Shared();
  std::string key = store.GetString(kDeviceKeyKey, "");
  // A stored key must be used again: another key would sign in as a new player.
  if (!key.empty()) return key;
  // The key is the device's only credential, so it comes from the system's entropy, never from the
  // game's seeded generator (which would also shift every run's draws).
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  // Each draw keeps its low four bits as an index into the digits (10 gives 'a'), so 32 digits
  // make a key of 128 random bits.
  for (int i = 0; i < 32; ++i) key += kHex[entropy() & 0xF];
  store.SetString(kDeviceKeyKey, key);
  if (!store.Flush()) DevLog::Error(kServerServiceLog, "the device key could not be stored; the next launch signs in as a new player");
  return key;
}

void ServerGameServiceClient::AuthenticateLocalPlayer(std::function<void(bool success)> answer) { SignIn(std::move(answer)); }

// Does not look at retry_, so a direct request to sign in goes out even during a wait; Update does
// hold its own tries back. While a request is under way Update may come here each frame, and the
// flag turns those calls away.
void ServerGameServiceClient::SignIn(std::function<void(bool success)> answer) {
  if (signingIn_) return;
  signingIn_ = true;
  connection_.Call("POST", "/v1/sign-in", json{{"deviceKey", DeviceKey()}},
                   [this, answer = std::move(answer)](int status, const json& body) {
                     // Cleared before either branch, so that the answer callback can start another
                     // sign-in.
                     signingIn_ = false;
                     // The object test comes first because value() throws on anything else, such
                     // as the discarded value that stands for a body that is not JSON.
                     const bool signedIn = status == 200 && body.is_object() && body.value("sessionToken", "") != "" &&
                                           body.value("playerId", "") != "";
                     if (!signedIn) {
                       DevLog::Warning(kServerServiceLog, "sign-in failed (" + ServicesConnection::Describe(status, body) +
                                                              "); the game runs on without the server");
                       // The rest of player_ stays, so after a lost session LocalPlayer still
                       // gives the id of the earlier sign-in.
                       player_.authenticated = false;
                       WaitBeforeRetry("sign-in failed");
                       if (answer) answer(false);
                       return;
                     }
                     connection_.SetSession(body["sessionToken"].get<std::string>());
                     player_ = {body["playerId"].get<std::string>(), std::string(LocalGameServiceClient::kDefaultPlayerName), true, false};
                     Trace("signed in to " + connection_.BaseUrl() + " as " + player_.id);
                     // Must come before SendNextPost, which sends nothing while a wait is running
                     // or no session is held.
                     retry_.Reset();
                     // With cloud saves this is handed to their refresh. Update may have started a
                     // post by then, in which case posting_ makes SendNextPost return at once.
                     const auto signedInNow = [this, answer] {
                       SendNextPost();
                       if (answer) answer(true);
                     };
                     if (cloud_ != nullptr) {
                       cloud_->Refresh(signedInNow);
                     } else {
                       signedInNow();
                     }
                   });
}

void ServerGameServiceClient::ReportScore(const std::string& leaderboardId, long long score,
                                          const std::optional<std::string>& tag,
                                          std::function<void(bool success)> answer) {
  // An unset source counts as having no recording, and the score is turned down before the queue
  // is touched.
  const std::optional<std::vector<uint8_t>> recording = recordingSource_ ? recordingSource_(score) : std::nullopt;
  if (!recording) {
    DevLog::Warning(kServerServiceLog, "no recording of the run that scored " + std::to_string(score) +
                                           "; the server takes only scores it can replay, so it is not posted");
    if (answer) answer(false);
    return;
  }
  std::vector<QueuedPost>& posts = Outbox();
  // Numbers rise from front to back: with 3 and 4 waiting the new post is 5. An empty queue starts
  // at 1 again, so a number is unique only among waiting posts.
  const int64_t id = posts.empty() ? 1 : posts.back().id + 1;
  // A missing tag is kept as an empty one, which SendNextPost leaves out of the request. Base64
  // lets the recording's bytes sit in JSON text.
  posts.push_back({id, leaderboardId, score, tag.value_or(""), base64::Encode(*recording)});
  if (posts.size() > kLongestOutbox) {
    DevLog::Warning(kServerServiceLog, "too many posts waiting; the oldest (score " + std::to_string(posts.front().score) + ") is dropped");
    posts.erase(posts.begin());
  }
  // Stored before sending, so a game closed before the answer comes still has the post at its next
  // launch. The callback lives in memory only and is not carried over.
  StoreOutbox();
  if (answer) postAnswers_[id] = std::move(answer);
  SendNextPost();
}

// One post is under way at a time, which keeps the queue's order. A 201 or a final refusal removes
// the post and the next follows at once. Other answers leave it at the front: after a 401, for
// example, the connection has dropped the session, so Update signs in again once the wait ends and
// the same post is sent again.
void ServerGameServiceClient::SendNextPost() {
  if (posting_ || !connection_.HasSession() || retry_.Waiting()) return;
  if (Outbox().empty()) return;
  // A copy, because ReportScore can drop the front of the queue before the answer arrives.
  const QueuedPost post = Outbox().front();
  json body = {{"score", post.score}, {"recording", post.recording}};
  if (!post.tag.empty()) body["tag"] = post.tag;
  posting_ = true;
  connection_.Call("POST", "/v1/leaderboards/" + post.leaderboardId + "/scores", body,
                   [this, post](int status, const json& answer) {
                     posting_ = false;
                     if (status == 201) {
                       Trace("score " + std::to_string(post.score) + " posted to " + post.leaderboardId);
                       FinishPost(post.id, true);
                     } else if (ServicesConnection::IsFinalRefusal(status)) {
                       DevLog::Error(kServerServiceLog, "score " + std::to_string(post.score) + " refused (" +
                                                            ServicesConnection::Describe(status, answer) + ")");
                       FinishPost(post.id, false);
                     } else {
                       WaitBeforeRetry("score " + std::to_string(post.score) + " waits (" +
                                       ServicesConnection::Describe(status, answer) + ")");
                       return;
                     }
                     // If the callback run by FinishPost has already sent another post, posting_
                     // is set again and this does nothing.
                     SendNextPost();
                   });
}

void ServerGameServiceClient::FinishPost(int64_t id, bool taken) {
  // Matched by number rather than position, since a full queue may have dropped this post
  // meanwhile; then nothing is erased.
  std::erase_if(Outbox(), [&](const QueuedPost& post) { return post.id == id; });
  StoreOutbox();
  // A refusal also shows that the server answers, so it ends the growing wait just as a success
  // does.
  retry_.Reset();
  // A post read from an earlier launch has no callback here.
  if (const auto waiting = postAnswers_.find(id); waiting != postAnswers_.end()) {
    const std::function<void(bool)> answer = std::move(waiting->second);
    // Erased before the call because the callback may report a score. If post 1 was the last one,
    // the new post is number 1 again, and erasing afterwards would remove its callback.
    postAnswers_.erase(waiting);
    answer(taken);
  }
}

// Failures in a row give 60, 120, 240, 480, 960, 1920 and then 3600 frames, where the length stays
// until FinishPost or a sign-in resets it.
void ServerGameServiceClient::WaitBeforeRetry(const std::string& why) {
  const int frames = retry_.Start();
  Trace(why + "; trying again in " + std::to_string(frames) + " frames");
}

void ServerGameServiceClient::Update() {
  connection_.Poll();
  if (cloud_ != nullptr) cloud_->Update();
  // On the frame the wait ends, Tick returns true and Waiting is already false, so SendNextPost
  // lets the post through in this same call.
  if (retry_.Waiting() && !retry_.Tick()) return;
  if (connection_.HasSession()) {
    SendNextPost();
    return;
  }
  // Signed out (no network at start, or the session expired): sign in again only when there is
  // something to deliver.
  if (!Outbox().empty() || (cloud_ != nullptr && cloud_->IsUploadWaiting())) SignIn({});
}

// Needs no session and stands apart from the queue and the wait: a failure is reported once and
// not tried again. Without a callback no request is made.
void ServerGameServiceClient::LoadTopScores(const std::string& leaderboardId, int count,
                                            std::function<void(const GameServiceScores& result)> answer) {
  if (!answer) return;
  // A count of 0 asks for 1 and a count of 200 asks for 50.
  const int asked = std::clamp(count, 1, kLargestTop);
  connection_.Call("GET", "/v1/leaderboards/" + leaderboardId + "/top?count=" + std::to_string(asked), nullptr,
                   [answer = std::move(answer)](int status, const json& body) {
                     // A 200 whose body lacks an array of entries is a failure too, reported as
                     // "ServerError 200".
                     if (status != 200 || !body.is_object() || !body.contains("entries") || !body["entries"].is_array()) {
                       answer({false, status == 0 ? "NetworkError" : "ServerError " + std::to_string(status), {}});
                       return;
                     }
                     GameServiceScores result{true, "Success", {}};
                     for (const json& entry : body["entries"]) {
                       // An entry without a whole-number score is left out, and the others are
                       // still delivered.
                       if (!entry.is_object() || !entry.contains("score") || !entry["score"].is_number_integer()) continue;
                       result.scores.push_back({entry.value("playerId", ""), entry.value("rank", 0),
                                                LocalGameServiceClient::FormatScore(entry["score"].get<long long>()),
                                                entry.value("tag", "")});
                     }
                     answer(result);
                   });
}

void ServerGameServiceClient::ShowLeaderboards() { LeaderboardView::ShowOrLog(kServerServiceLog); }

// The optional tells a queue not yet read from an empty one. StoreOutbox goes through here as
// well, so stored posts are read before they are overwritten.
std::vector<ServerGameServiceClient::QueuedPost>& ServerGameServiceClient::Outbox() {
  if (!outbox_) outbox_ = ReadOutbox();
  return *outbox_;
}

std::vector<ServerGameServiceClient::QueuedPost> ServerGameServiceClient::ReadOutbox() {
  const std::string text = Preferences::Shared().GetString(kOutboxKey, "");
  if (text.empty()) return {};
  // With exceptions off, text that is not JSON gives a discarded value, which fails the array test
  // below.
  const json stored = json::parse(text, nullptr, false);
  std::vector<QueuedPost> posts;
  bool readable = stored.is_array();
  for (size_t i = 0; readable && i < stored.size(); ++i) {
    const json& post = stored[i];
    // A missing field reads as null and fails its type test, so the get calls below cannot throw.
    // One bad entry rejects the whole queue.
    readable = post.is_object() && post.value("id", json()).is_number_integer() && post.value("board", json()).is_string() &&
               post.value("score", json()).is_number_integer() && post.value("tag", json()).is_string() &&
               post.value("recording", json()).is_string();
    if (readable) {
      posts.push_back({post["id"].get<int64_t>(), post["board"].get<std::string>(), post["score"].get<long long>(),
                       post["tag"].get<std::string>(), post["recording"].get<std::string>()});
    }
  }
  if (!readable) {
    DevLog::Error(kServerServiceLog, std::string(kOutboxKey) + ": the stored queue of posts is unreadable; it starts empty");
    return {};
  }
  return posts;
}

void ServerGameServiceClient::StoreOutbox() {
  // Made an array explicitly so that an empty queue is stored as [] and not null, which ReadOutbox
  // would report as unreadable.
  json stored = json::array();
  for (const QueuedPost& post : Outbox()) {
    stored.push_back({{"id", post.id}, {"board", post.leaderboardId}, {"score", post.score}, {"tag", post.tag}, {"recording", post.recording}});
  }
  Preferences& store = Preferences::Shared();
  store.SetString(kOutboxKey, stored.dump());
  if (!store.Flush()) DevLog::Error(kServerServiceLog, "the queue of posts could not be stored; a restart would lose it");
}

}  // namespace gv
