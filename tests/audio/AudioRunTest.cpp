#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/SimRun.h"
#include "audio/SceneAudioController.h"
#include "core/audio/AudioDevice.h"
#include "core/audio/NullAudioBackend.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {
namespace {

std::string KindOf(const std::string& source) { return source.substr(0, source.find(' ')); }

// Thirty seconds of a bot's run on the shipped course, heard through the silent back end. The
// log (audio-run.log beside the test) says what sounded when and where.
TEST(AudioRunTest, ThirtySecondsOfARunSoundAtTheSkatersEvents) {
  GameApp app{GameAppConfig{}};
  app.LoadScene();
  ASSERT_NE(app.SetUpRuns(), nullptr);
  Engine& engine = app.GetEngine();
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  NullAudioBackend& device = *LazyShared<NullAudioBackend>::Get();
  device.EnableLog(true);
  SceneAudioController& audio = *SceneAudioController::Shared();
  audio.Setup();
  audio.PlayMusic(MusicType::Menu);
  audio.PlayMusic(MusicType::Gameplay);
  GameplayController& run = *GameplayController::Shared();
  AutoplayBot::Install(engine, run);
  sim::SimRun session(engine, run, nullptr, nullptr);
  const nlohmann::ordered_json ride = session.Play(30.0);

  const std::filesystem::path logPath = std::filesystem::current_path() / "audio-run.log";
  {
    std::ofstream log(logPath);
    log << ride.dump() << '\n';
    device.WriteLog(log);
  }
  std::cout << "audio log: " << logPath << '\n';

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
}

}  // namespace
}  // namespace gv
