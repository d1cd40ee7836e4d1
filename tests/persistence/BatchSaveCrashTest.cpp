/*
 * Checks that a batch save is all or nothing on a real SQLite file when the process dies halfway.
 * One engine stores a known state and closes, a writer finishes one batch and is killed inside the
 * next, and a third engine reads what is left. GameData and SettingsData belong to the current
 * engine, so Shared() is called again after each engine is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <functional>
#include <unistd.h>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "tests/support/KilledWriter.h"

namespace gv {
namespace {

// The process id keeps parallel runs apart. The -wal and -shm files are SQLite's companions to the
// database; a leftover log could bring old data into the new store.
std::string FreshStorePath() {
  const auto dir = std::filesystem::temp_directory_path() / ("gv_saves_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "crash.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

std::unique_ptr<Engine> EngineOnStore(const std::string& path) {
  EngineConfig config;
  config.preferences = std::make_unique<SqlitePreferences>(path);
  return std::make_unique<Engine>(std::move(config));
}

// The writer: one whole batch, then half of the next one, then it waits to be killed.
void WriteOneAndAHalfBatches(const std::string& path, const std::function<void()>& atKillPoint) {
  const auto engine = EngineOnStore(path);
  GameData& game = *GameData::Shared();
  // Takes up the stored clock of 3600, so the finished batch stamps 3600 again. The clock then
  // stands at 3601, which must not turn up after the kill.
  game.LoadTimeStamp();
  DB::BatchSave(game, [&] { game.GemAmount.SetValue(7); });
  DB::BatchSave(game, [&] {
    game.CoinAmount.SetValue(999'999);
    game.SelectedBoard.SetValue("5");
    game.BoardPurchaseStates.SetValue("5", 1);
    game.MissionsData.SetValue("0", "14|2|70|0");
    game.NewUser.SetValue(false);
    atKillPoint();  // never returns: the batch is cut off here
  });
}

TEST(BatchSaveCrashTest, AWriterKilledInABatchLosesThatBatchOnly) {
  const std::string path = FreshStorePath();
  {
    const auto engine = EngineOnStore(path);
    GameData& game = *GameData::Shared();
    SettingsData& settings = *SettingsData::Shared();
    game.time = 3600;
    DB::BatchSave(game, [&] {
      game.CoinAmount.SetValue(100);
      game.SelectedBoard.SetValue("2");
      game.BoardPurchaseStates.SetValue("2", 1);
    });
    DB::BatchSave(settings, [&] { settings.Music.SetValue(false); });
  }

  testing::RunWriterAndKillIt(
      [&path](const std::function<void()>& atKillPoint) { WriteOneAndAHalfBatches(path, atKillPoint); });

  const auto engine = EngineOnStore(path);
  // Stops here if the store did not open, since the values below would then say nothing about the
  // crash.
  ASSERT_TRUE(dynamic_cast<SqlitePreferences&>(engine->Prefs()).IsOpen());
  const GameData& game = *GameData::Shared();
  EXPECT_EQ(game.GemAmount.Value(), 7) << "the writer's finished batch survives";
  EXPECT_EQ(game.timeStamp.Value(), 3600);
  EXPECT_EQ(game.CoinAmount.Value(), 100);
  EXPECT_EQ(game.SelectedBoard.Value(), "2");
  // Board 0 is owned from the start and board 2 comes from the first batch; the "5|1" of the
  // cut-off batch is absent.
  EXPECT_EQ(game.BoardPurchaseStates.GetSavableString(), "0|1|2|1");
  EXPECT_TRUE(game.MissionsData.Value().Empty());
  EXPECT_TRUE(game.NewUser.Value());
  EXPECT_FALSE(SettingsData::Shared()->Music.Value());
  EXPECT_TRUE(SettingsData::Shared()->Sound.Value());
}

}  // namespace
}  // namespace gv
