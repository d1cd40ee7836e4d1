/*
 * Records a bot's ride with the simulator binary, posts it to the services API without HTTP in
 * between, and checks that the replay decides what reaches the leaderboard. SetUp rides once,
 * reads the recording and its score, opens an SQLite store and signs in one player, whose token
 * Post then uses. The test posts the refused variants first and the genuine ride last.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/server/ServicesApi.h"
#include "app/server/SimulatorScoreVerifier.h"
#include "app/server/SqliteDatabase.h"
#include "core/text/Base64.h"
#include "run/replay/RecordingFormat.h"

namespace gv {
namespace {

using nlohmann::json;

// A score posted with the recording of a ride the simulator really rode, checked by the real
// simulator's replay: the ride's own score counts, anything else is refused and left off the board.
class ServicesReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that share the temporary directory apart.
    folder_ = std::filesystem::temp_directory_path() / ("gv-services-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path recordingPath = folder_ / "ride.rec";
    const std::filesystem::path summaryPath = folder_ / "ride.json";
    // The simulator writes the recording to the file it is given and its summary to standard
    // output, which the shell sends to ride.json. A non-zero result stops SetUp before it reads
    // files that may not exist.
    const std::string record = std::string(GV_SIM_BINARY) + " --run --bot --seconds 40 --seed 2 --record " +
                               recordingPath.string() + " > " + summaryPath.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(record.c_str()), 0) << record;
    std::ifstream in(recordingPath, std::ios::binary);
    ride_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ifstream summary(summaryPath);
    score_ = json::parse(summary)["summary"]["score"].get<int64_t>();
    ASSERT_GT(score_, 0);

    std::string error;
    database_ = SqliteDatabase::Open((folder_ / "services.db").string(), error);
    ASSERT_NE(database_, nullptr) << error;
    store_ = std::make_unique<ServicesStore>(*database_);
    verifier_ = std::make_unique<SimulatorScoreVerifier>(SimulatorScoreVerifier::Settings{GV_SIM_BINARY});
    // A verifier that cannot replay answers Unavailable for any score, so none of the outcomes
    // below could be reached.
    ASSERT_TRUE(verifier_->CanReplay());
    api_ = std::make_unique<ServicesApi>(*store_, *verifier_, ServicesLimits{}, ServicesApi::SystemMilliseconds, nullptr);
    const ApiResponse signIn = api_->Handle({"POST", "/v1/sign-in", {}, R"({"deviceKey":"replaying-device-0001"})", "10.0.0.1", ""});
    token_ = "Bearer " + json::parse(signIn.body)["sessionToken"].get<std::string>();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Sends the JSON a client would send, under the same address and token each time, so all posts
  // belong to one player.
  ApiResponse Post(int64_t score, const std::vector<uint8_t>& recording) {
    const std::string body = json{{"score", score}, {"recording", base64::Encode(recording)}}.dump();
    return api_->Handle({"POST", "/v1/leaderboards/main/scores", {}, body, "10.0.0.1", token_});
  }

  std::filesystem::path folder_;
  std::vector<uint8_t> ride_;
  int64_t score_ = 0;
  std::unique_ptr<SqlDatabase> database_;
  std::unique_ptr<ServicesStore> store_;
  std::unique_ptr<SimulatorScoreVerifier> verifier_;
  std::unique_ptr<ServicesApi> api_;
  std::string token_;
};

TEST_F(ServicesReplayTest, OnlyTheRidesOwnScoreCounts) {
  std::string error;
  // Decoding, changing and encoding again gives a well-formed recording whose checksum fits, so
  // only the replay itself can expose the change.
  std::optional<RunRecording> changed = RecordingFormat::Decode(ride_, error);
  ASSERT_TRUE(changed) << error;
  // The ride must hold at least one jump, since the first one is what gets changed.
  const auto jump = std::find_if(changed->inputs.begin(), changed->inputs.end(),
                                 [](const RecordedInput& taken) { return taken.input.kind == RunInputKind::Jump; });
  ASSERT_NE(jump, changed->inputs.end());
  jump->input.kind = RunInputKind::Manual;
  std::vector<uint8_t> damaged = ride_;
  // Flips one bit of the middle byte. The length stays the same and the checksum is left as it
  // was, so this one is refused as unreadable, before scores are compared.
  damaged[damaged.size() / 2] ^= 0x04u;

  struct Case {
    const char* what;
    int64_t score;
    std::vector<uint8_t> recording;
    std::string error;
  };
  const std::vector<Case> refused = {
      {"a forged score", score_ + 1000, ride_, "score-not-reproduced"},
      {"one input changed, its checksum made to fit", score_, RecordingFormat::Encode(*changed), "score-not-reproduced"},
      {"a byte changed", score_, damaged, "recording-unreadable"},
      {"no recording at all", score_, {'n', 'o', 'p', 'e'}, "recording-unreadable"},
  };
  for (const Case& c : refused) {
    const ApiResponse answer = Post(c.score, c.recording);
    EXPECT_EQ(answer.status, 422) << c.what << ": " << answer.body;
    // All four share status 422, so the error code is what tells a wrong score from a recording
    // that cannot be read.
    EXPECT_EQ(json::parse(answer.body).value("error", ""), c.error) << c.what;
  }
  // This has to be checked before the genuine post: afterwards, a wrongly kept post with the same
  // player and score could hide behind it.
  EXPECT_TRUE(store_->TopScores("main", ServicesStore::kAllTime, 10)->empty());

  const ApiResponse taken = Post(score_, ride_);
  EXPECT_EQ(taken.status, 201) << taken.body;
  const auto top = store_->TopScores("main", ServicesStore::kAllTime, 10);
  ASSERT_TRUE(top && top->size() == 1);
  EXPECT_EQ((*top)[0].score, score_);
}

}  // namespace
}  // namespace gv
