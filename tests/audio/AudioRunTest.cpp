#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/SimAudioCapture.h"
#include "app/sim/SimRun.h"
#include "audio/SceneAudioController.h"
#include "core/audio/NullAudioBackend.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {
namespace {

std::string KindOf(const std::string& source) { return source.substr(0, source.find(' ')); }

// Thirty seconds of a bot's run on the shipped course, heard through the mixing back end. The
// mix and its log (audio-run.wav and audio-run.log beside the test) say what sounded when and where.
TEST(AudioRunTest, ThirtySecondsOfARunSoundAtTheSkatersEvents) {
  GameApp app{GameAppConfig{}};
  const sim::SimAudioCapture listening;
  app.LoadScene();
  ASSERT_NE(app.SetUpRuns(), nullptr);
  Engine& engine = app.GetEngine();
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  const NullAudioBackend& device = listening.Mixer().Events();
  ASSERT_NE(SceneAudioController::Shared(), nullptr);
  sim::SimAudioCapture::StartRunSound();
  GameplayController& run = *GameplayController::Shared();
  AutoplayBot::Install(engine, run);
  sim::SimRun session(engine, run, nullptr, nullptr);
  const nlohmann::ordered_json ride = session.Play(30.0);

  const std::string wavPath = (std::filesystem::current_path() / "audio-run.wav").string();
  std::string error;
  ASSERT_TRUE(listening.Write(wavPath, error)) << error;
  std::cout << "audio: " << wavPath << "\n" << ride.dump() << '\n';

  std::map<std::string, int> plays;
  for (const NullAudioBackend::LogEntry& entry : device.Log()) {
    if (entry.what != "play") continue;
    ++plays[KindOf(entry.source)];
    // The skater stays near the origin and the world moves past it; rivals ride ahead of it or
    // fall behind. The coins and the grind are the player's alone and sound right at it.
    if (entry.source.find("Music") != std::string::npos) continue;
    EXPECT_LT(std::abs(entry.position.z), 250.0f) << entry.source << " at " << entry.time;
    EXPECT_LT(std::abs(entry.position.x), 20.0f) << entry.source << " at " << entry.time;
    if (KindOf(entry.source) == "Collect_Coin" || KindOf(entry.source) == "Grind_Loop") {
      EXPECT_LT(std::abs(entry.position.z), 10.0f) << entry.source << " at " << entry.time;
    }
  }
  EXPECT_GE(plays["Start_Kick"], 1);
  EXPECT_GE(plays["Travel_Loop"], 1);
  EXPECT_GE(plays["Ollie_Floor"], 1);
  EXPECT_GE(plays["Land_Floor"] + plays["Land_Rail"], 1);
  EXPECT_GE(plays["Kick_Flip"], 1);
  EXPECT_EQ(plays["Gameplay"], 1);  // the run's music from the start, never restarted
  const int coins = ride["coins"].get<int>();  // coins are worth one or more each
  EXPECT_GT(plays["Collect_Coin"], 0);
  EXPECT_LE(plays["Collect_Coin"], coins);

  // Heard: the music under every second, and never more than full scale, however many coins ring.
  const nlohmann::ordered_json heard = listening.Summary(wavPath);
  EXPECT_EQ(heard["plays"]["Collect_Coin"].get<int>(), plays["Collect_Coin"]);
  EXPECT_DOUBLE_EQ(heard["seconds"].get<double>(), 30.0);
  EXPECT_EQ(heard["clippedSamples"].get<int64_t>(), 0);
  ASSERT_EQ(heard["levelsPerSecond"].size(), 30u);
  for (const auto& second : heard["levelsPerSecond"]) EXPECT_GT(second["rms"].get<double>(), 0.01) << second.dump();
  EXPECT_EQ(std::filesystem::file_size(wavPath), 44u + 2u * 30u * 22050u);
}

}  // namespace
}  // namespace gv
