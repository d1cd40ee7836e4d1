#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/SettingsData.h"
#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

// From a fresh install by touch: the consent, the tutorial skipped to the run tab, the settings
// from the home screen's bar, sound and music switched off, and back. Both switches are in the
// store the game leaves behind.
TEST(SettingsPlaythroughTest, SoundAndMusicSwitchedOffInTheSettingsAreSaved) {
  const std::string dir = ::testing::TempDir() + "settings-playthrough";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string store = dir + "/store.db";
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  const json out = json::parse(
      testing::RunCommand(sim + " --ui --seconds 8 --seed 1 --script '" + GV_SETTINGS_SCRIPT + "' --store '" + store + "'"),
      nullptr, false);
  ASSERT_TRUE(out.is_object()) << "the simulator printed no JSON";
  const json& playthrough = out["playthrough"];

  std::vector<std::string> visited;
  for (const json& change : playthrough["screens"]) visited.push_back(change["open"].back().get<std::string>());
  const std::vector<std::string> expected = {"Preload", "Splash",   "Loading", "VerifyAnalytics",
                                             "TutorialStart", "RunTab", "Settings", "RunTab"};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(playthrough["saved"]["settings"],
            json({{"sound", false}, {"music", false}, {"notifications", false}, {"personalizedAds", true},
                  {"consentToConfirm", false}}));

  EngineConfig config;
  config.preferences = std::make_unique<SqlitePreferences>(store);
  Engine engine(std::move(config));
  const SettingsData& saved = *SettingsData::Shared();
  EXPECT_FALSE(saved.Sound.Value());
  EXPECT_FALSE(saved.Music.Value());
  EXPECT_FALSE(saved.ShouldVerifyAnalyticsForNewUser.Value()) << "the consent given at the start is kept";
}

}  // namespace
}  // namespace gv
