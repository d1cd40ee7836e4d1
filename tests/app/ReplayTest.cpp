#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/InputScript.h"
#include "app/replay/HeadlessReplay.h"
#include "app/sim/SimRun.h"
#include "persistence/SettingsData.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/replay/RecordingFormat.h"
#include "tests/app/ShippedRunGame.h"

namespace gv {
namespace {

using nlohmann::ordered_json;

struct RecordedRide {
  ordered_json printed;  ///< what grindvale-sim --run prints for the ride, without wallSeconds
  std::vector<uint8_t> recording;
};

/// A main run on the shipped course ridden as grindvale-sim --run rides it (by the bot, or by a
/// script when one is named) and the recording the run kept of itself; reducedMotion: the player
/// asked for less motion in the settings.
RecordedRide Ride(uint64_t seed, double seconds, const std::string& scriptPath = {}, bool reducedMotion = false) {
  GameAppConfig config;
  config.seed = seed;
  config.dressCourse = false;
  testing::ShippedRunGame game(std::move(config));
  if (reducedMotion) SettingsData::Shared()->ReducedMotion.SetValue(1);
  RecordedRide ride;
  if (game.run == nullptr) {
    ADD_FAILURE() << "no run to ride";
    return ride;
  }
  Engine& engine = game.GetEngine();
  std::optional<InputScript> script;
  if (scriptPath.empty()) {
    AutoplayBot::Install(engine, *game.run);
  } else {
    std::string error;
    script = InputScript::Load(scriptPath, error);
    if (!script) ADD_FAILURE() << error;
  }
  ordered_json summary = sim::SimRun(engine, *game.run, script ? &*script : nullptr, nullptr).Play(seconds);
  ride.printed["seed"] = seed;
  ride.printed["simulatedSeconds"] = engine.GetTime().TimeSinceStart();
  ride.printed["frames"] = engine.GetTime().FrameCount();
  ride.printed["fixedSteps"] = engine.GetTime().FixedStepCount();
  ride.printed["summary"] = std::move(summary);
  const std::optional<RunRecording> recording = game.run->Recorder().LastRun();
  if (recording) ride.recording = RecordingFormat::Encode(*recording);
  return ride;
}

ordered_json Replayed(const std::vector<uint8_t>& recording) {
  std::string error;
  std::optional<ordered_json> out = HeadlessReplay::Play(recording, error);
  if (!out) {
    ADD_FAILURE() << error;
    return {};
  }
  out->erase("wallSeconds");
  return *out;
}

// The bot's rides and a scripted ride, played again from their recordings alone, print exactly
// what the rides printed: every figure of the summary, the steps and the time.
TEST(ReplayTest, BotRidesAndAScriptedRideReplayToTheSameSummary) {
  struct Case {
    uint64_t seed;
    double seconds;
    std::string script;
  };
  for (const Case& c : {Case{2, 40.0, ""}, Case{5, 40.0, ""}, Case{1, 120.0, GV_RIDE_SCRIPT}}) {
    const RecordedRide ride = Ride(c.seed, c.seconds, c.script);
    ASSERT_FALSE(ride.recording.empty()) << "seed " << c.seed;
    EXPECT_EQ(Replayed(ride.recording).dump(), ride.printed.dump()) << "seed " << c.seed << " " << c.script;
  }
}

// Reduced motion cuts slow motion short, so it changes the ride; the replay, which reads no
// settings of its own, rides it as the player had it.
TEST(ReplayTest, ARideWithReducedMotionReplaysWithIt) {
  const RecordedRide reduced = Ride(2, 120.0, {}, true);
  ASSERT_FALSE(reduced.recording.empty());
  EXPECT_NE(reduced.printed.dump(), Ride(2, 120.0).printed.dump()) << "reduced motion changed nothing on this ride";
  EXPECT_EQ(Replayed(reduced.recording).dump(), reduced.printed.dump());
}

// A score is checked by replaying its recording: one input changed (and the file's checksum made
// to fit) rides to another score; a file changed without fixing its checksum is refused.
TEST(ReplayTest, OneInputChangedRidesToAnotherScoreAndATamperedFileIsRefused) {
  const RecordedRide ride = Ride(2, 40.0);
  std::string error;
  std::optional<RunRecording> recording = RecordingFormat::Decode(ride.recording, error);
  ASSERT_TRUE(recording) << error;
  const std::optional<int64_t> score = HeadlessReplay::Score(ride.recording, error);
  ASSERT_TRUE(score) << error;
  EXPECT_EQ(*score, ride.printed["summary"]["score"].get<int64_t>());

  auto jump = std::find_if(recording->inputs.begin(), recording->inputs.end(),
                           [](const RecordedInput& i) { return i.input.kind == RunInputKind::Jump; });
  ASSERT_NE(jump, recording->inputs.end());
  jump->input.kind = RunInputKind::Manual;
  const std::optional<int64_t> changed = HeadlessReplay::Score(RecordingFormat::Encode(*recording), error);
  ASSERT_TRUE(changed) << error;
  EXPECT_NE(*changed, *score);

  std::vector<uint8_t> tampered = ride.recording;
  tampered[tampered.size() / 2] ^= 0x04u;
  EXPECT_FALSE(HeadlessReplay::Score(tampered, error));
  EXPECT_NE(error.find("checksum"), std::string::npos) << error;

  // A sound file of an endless ride is refused before it is played.
  recording->frames = {{16'666'667, 1, true, 600'000}};
  EXPECT_FALSE(HeadlessReplay::Score(RecordingFormat::Encode(*recording), error));
  EXPECT_NE(error.find("longer than the longest replayed"), std::string::npos) << error;
}

}  // namespace
}  // namespace gv
