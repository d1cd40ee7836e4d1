/*
 * Runs the game's service client against a real HTTP server in the same process, from sign-in to
 * posted scores, rankings and cloud copies. The server listens on a thread of its own, while the
 * client moves on through Update, so a test starts a request with a callback and then runs frames
 * until the callback has set a local variable. A launch can end and another begin within one test,
 * because the device key, the queue of posts and the cloud version stay in the engine's
 * preferences.
 */
#include "services/gameservices/ServerGameServiceClient.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/server/ServicesHttpServer.h"
#include "app/server/SqliteDatabase.h"
#include "core/backends/HttplibClient.h"
#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/MemoryCloudSaveStore.h"
#include "services/cloud/ServerCloudSaves.h"
#include "tests/server/TextScoreVerifier.h"

namespace gv {
namespace {

using nlohmann::json;

// A real server on a free port of this machine, on an SQLite file.
class LiveServer {
 public:
  // Builds from the database upwards, since each part takes a reference to the one before it.
  // Binding comes before the thread starts, so Url() has the final port as soon as the constructor
  // returns.
  LiveServer() {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // database.
    folder_ = std::filesystem::temp_directory_path() / ("gv-client-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::string error;
    database_ = SqliteDatabase::Open((folder_ / "services.db").string(), error);
    store_ = std::make_unique<ServicesStore>(*database_);
    api_ = std::make_unique<ServicesApi>(*store_, verifier_, ServicesLimits{}, ServicesApi::SystemMilliseconds, nullptr);
    server_ = std::make_unique<ServicesHttpServer>(*api_, ServicesLimits{}.maxBodyBytes);
    // Port 0 lets the system pick a free port, and Bind returns the one it picked.
    port_ = server_->Bind("127.0.0.1", 0);
    serving_ = std::thread([this] { server_->Listen(); });
  }
  ~LiveServer() {
    // Listen occupies the thread until Stop, so joining first would wait forever. The join can't
    // be left out either: destroying a std::thread that is still joinable ends the program.
    server_->Stop();
    serving_.join();
    std::filesystem::remove_all(folder_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  ServicesStore& Store() { return *store_; }

 private:
  // Members are destroyed in reverse order, so the server goes before the API, the store and the
  // database it works through. Keep that order when adding one.
  std::filesystem::path folder_;
  testing::TextScoreVerifier verifier_;
  std::unique_ptr<SqlDatabase> database_;
  std::unique_ptr<ServicesStore> store_;
  std::unique_ptr<ServicesApi> api_;
  std::unique_ptr<ServicesHttpServer> server_;
  std::thread serving_;
  int port_ = 0;
};

// The game's side on one launch: the connection, the cloud copies and the service client.
struct Launch {
  Launch(const std::string& url, std::function<void()> conflictFound = {})
      : connection(http, url),
        cloud(connection, std::make_unique<MemoryCloudSaveStore>(), "GameDataRX", std::move(conflictFound)),
        client(connection, &cloud) {
    // Every score gets a recording that replays to that same score, except 666, whose recording
    // replays to 1. The server then finds a claim of 666 against a run of 1 and refuses it.
    client.SetRecordingSource([](long long score) -> std::optional<std::vector<uint8_t>> {
      // A forged score: its run made 1.
      return testing::TextScoreVerifier::RecordingOf(score == 666 ? 1 : score);
    });
  }

  /// Runs frames (as the game's loop would) until done() holds or five seconds pass.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock and before the first Update, so one that already
    // holds returns true without running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      client.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool SignIn() {
    std::optional<bool> answered;
    client.AuthenticateLocalPlayer([&](bool success) { answered = success; });
    // False covers both a refusal and no answer within the five seconds. The && keeps an empty
    // optional from being read.
    return FramesUntil([&] { return answered.has_value(); }) && *answered;
  }

  // Each member is built on the ones above it, so this order is also the order of construction,
  // and the client is destroyed first.
  HttplibClient http;
  ServicesConnection connection;
  ServerCloudSaves cloud;
  ServerGameServiceClient client;
};

// Server and engine last for a whole test, so two launches in one test act as the same device
// meeting the same server again.
class ServerGameServiceClientTest : public ::testing::Test {
 protected:
  LiveServer server;
  Engine engine;  // the preferences store the launches keep their key and queue in
};

TEST_F(ServerGameServiceClientTest, ADeviceKeepsItsPlayerAndItsCheckedScoresRankOnTheServer) {
  std::string player;
  {
    Launch first(server.Url());
    ASSERT_TRUE(first.SignIn());
    player = first.client.LocalPlayer().id;
    EXPECT_FALSE(player.empty());
  }
  Launch next(server.Url());
  ASSERT_TRUE(next.SignIn());
  EXPECT_EQ(next.client.LocalPlayer().id, player);

  std::vector<bool> answers;
  // One score that is overtaken, one forged and one best with a tag, reported without waiting in
  // between. The answers are expected in the order of the reports.
  for (long long score : {1200LL, 666LL, 34567LL}) {
    next.client.ReportScore("main", score, score == 34567 ? std::optional<std::string>("4660") : std::nullopt,
                            [&](bool taken) { answers.push_back(taken); });
  }
  ASSERT_TRUE(next.FramesUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));  // the forged one is refused
  EXPECT_EQ(next.client.WaitingPosts(), 0u);

  std::optional<GameServiceScores> top;
  next.client.LoadTopScores("main", 50, [&](const GameServiceScores& scores) { top = scores; });
  ASSERT_TRUE(next.FramesUntil([&] { return top.has_value(); }));
  ASSERT_TRUE(top->valid);
  // Two scores were accepted, but the board ranks a player once, by the best: 34567 hides 1200.
  ASSERT_EQ(top->scores.size(), 1u);
  EXPECT_EQ(top->scores[0].playerId, player);
  EXPECT_EQ(top->scores[0].formattedValue, "34,567");
  EXPECT_EQ(top->scores[0].tag, "4660");
}

TEST_F(ServerGameServiceClientTest, PostsWaitAcrossLaunchesUntilTheServerAnswers) {
  {
    // Nothing listens on port 1: the sign-in gets no answer and the post waits in the store.
    Launch offline("http://127.0.0.1:1");
    EXPECT_FALSE(offline.SignIn());
    std::optional<bool> answered;
    offline.client.ReportScore("main", 900, std::nullopt, [&](bool taken) { answered = taken; });
    // A hundred frames give the client every chance to drop or answer the post. The callback must
    // stay silent, because waiting is neither taken nor refused.
    for (int frame = 0; frame < 100; ++frame) offline.client.Update();
    EXPECT_FALSE(answered.has_value());
    EXPECT_EQ(offline.client.WaitingPosts(), 1u);
  }
  Launch online(server.Url());
  // Checked before the sign-in, so the one waiting post can only have come from the preferences
  // the offline launch left behind.
  EXPECT_EQ(online.client.WaitingPosts(), 1u);
  ASSERT_TRUE(online.SignIn());
  ASSERT_TRUE(online.FramesUntil([&] { return online.client.WaitingPosts() == 0; }));
  // Reads the server's own store rather than asking the client, to show that the post arrived and
  // wasn't just taken off the queue.
  const auto top = server.Store().TopScores("main", ServicesStore::kAllTime, 10);
  ASSERT_TRUE(top && top->size() == 1);
  EXPECT_EQ((*top)[0].score, 900);
}

TEST_F(ServerGameServiceClientTest, AScoreWithoutARecordingIsNotPosted) {
  Launch launch(server.Url());
  launch.client.SetRecordingSource([](long long) { return std::nullopt; });
  ASSERT_TRUE(launch.SignIn());
  std::optional<bool> answered;
  launch.client.ReportScore("main", 500, std::nullopt, [&](bool taken) { answered = taken; });
  // No frames run before this check, so the refusal has to come from within ReportScore. An empty
  // optional doesn't equal false, so this also proves that the callback ran.
  EXPECT_EQ(answered, false);
  EXPECT_EQ(launch.client.WaitingPosts(), 0u);
}

TEST_F(ServerGameServiceClientTest, ACopyAnotherDeviceWroteRaisesTheCloudConflict) {
  GameData& data = *GameData::Shared();
  // When the cloud reports a conflict, the game data is loaded from the cloud again, which is how
  // the other device's copy gets in front of the player.
  Launch launch(server.Url(), [&] { DB::LoadFromICloud(data, {}, true); });
  CloudSaveStore::Install(&launch.cloud);
  ASSERT_TRUE(launch.SignIn());
  DB::LoadFromICloud(data, {}, true);  // the start-up search: no copy yet, so the first goes up
  ASSERT_TRUE(launch.FramesUntil([&] { return !launch.cloud.IsUploadWaiting(); }));
  EXPECT_EQ(engine.Prefs().GetInt(ServerCloudSaves::kVersionKey, 0), 1);

  // The same player on another device (its key restored there) writes over version 1.
  httplib::Client other("127.0.0.1", std::stoi(server.Url().substr(server.Url().rfind(':') + 1)));
  // Signing in with the stored device key gives a session of the same player, so the write below
  // lands on the copy this launch uploaded. It goes through a plain HTTP client, so the launch's
  // stored version stays at 1.
  const auto signIn = other.Post("/v1/sign-in", json{{"deviceKey", engine.Prefs().GetString(ServerGameServiceClient::kDeviceKeyKey, "")}}.dump(),
                                 "application/json");
  ASSERT_TRUE(signIn && signIn->status == 200);
  const std::string token = json::parse(signIn->body)["sessionToken"];
  const std::string otherCopy = "_V_:1:Coins:4242:_T_:9:";
  const auto written = other.Put("/v1/cloud/GameDataRX", {{"Authorization", "Bearer " + token}},
                                 json{{"baseVersion", 1}, {"data", otherCopy}}.dump(), "application/json");
  ASSERT_TRUE(written && written->status == 200);

  // This device saves next, based on version 1: refused, and the player is asked to choose.
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(7); });
  ASSERT_TRUE(launch.FramesUntil([&] { return data.isICloudConflict; }));
  ASSERT_TRUE(data.foundICloudDataString.has_value());
  EXPECT_EQ(*data.foundICloudDataString, otherCopy);
  // The refused upload still moved the known version from 1 to 2, the version the other device
  // wrote. Without that the next upload would be refused again.
  EXPECT_EQ(engine.Prefs().GetInt(ServerCloudSaves::kVersionKey, 0), 2);

  // Keeping the local data writes it over the other device's copy, now based on version 2.
  DB::SyncOverridingICloud(data);
  ASSERT_TRUE(launch.FramesUntil([&] { return !launch.cloud.IsUploadWaiting(); }));
  EXPECT_EQ(engine.Prefs().GetInt(ServerCloudSaves::kVersionKey, 0), 3);
  // The installed store is a member of the launch, so it is taken out before the launch is
  // destroyed.
  CloudSaveStore::Install(nullptr);
}

}  // namespace
}  // namespace gv
