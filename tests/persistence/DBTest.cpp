#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/RecordingCloudSaveWriter.h"
#include "persistence/SettingsData.h"
#include "tests/persistence/PersistenceFixture.h"

namespace gv {
namespace {

class DBTest : public PersistenceTest {
 protected:
  DBTest() { CloudSaveWriter::Install(&cloud); }
  ~DBTest() override { CloudSaveWriter::Install(nullptr); }

  std::string CloudText(const std::string& fileName) const {
    const std::vector<uint8_t>* bytes = cloud.SavedGame(fileName);
    return bytes != nullptr ? std::string(bytes->begin(), bytes->end()) : std::string("<nothing>");
  }

  RecordingCloudSaveWriter cloud;
  GameData& game = *GameData::Shared();
  SettingsData& settings = *SettingsData::Shared();
};

TEST_F(DBTest, ABatchSaveRunsTheBlockAndFlushesOnce) {
  const int flushes = store->FlushCount();
  DB::BatchSave(game, [&] {
    game.CoinAmount.SetValue(game.CoinAmount.Value() + 120);
    game.GamesPlayed.SetValue(game.GamesPlayed.Value() + 1);
    EXPECT_EQ(store->FlushCount(), flushes) << "values write through before the flush";
    EXPECT_EQ(store->GetInt("Coins", 0), 120);
  });
  EXPECT_EQ(store->FlushCount(), flushes + 1);
  EXPECT_EQ(store->GetInt("0001x002", 0), 1);
}

TEST_F(DBTest, ABatchSavedInsideAnotherJoinsItAndIsFlushedWithIt) {
  const int flushes = store->FlushCount();
  DB::BatchSave(game, [&] {
    game.CoinAmount.SetValue(1);
    DB::BatchSave(settings, [&] { settings.SkipICloudVersion.SetValue(true); });
    EXPECT_EQ(store->FlushCount(), flushes);
    game.GemAmount.SetValue(2);
  });
  EXPECT_EQ(store->FlushCount(), flushes + 1);
}

TEST_F(DBTest, OnlyASyncingCloudDataSetUploadsAtEveryBatchSave) {
  DB::BatchSave(game, [] {});
  DB::BatchSave(settings, [] {});
  settings.isSyncingWithICloud = true;  // the settings never go to the cloud
  DB::BatchSave(settings, [] {});
  EXPECT_EQ(cloud.WriteCount(), 0);
  EXPECT_FALSE(DevLog::Contains("Save to cloud"));

  game.isSyncingWithICloud = true;
  game.time = 41.5;
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(75); });
  EXPECT_EQ(cloud.WriteCount(), 1);
  EXPECT_TRUE(DevLog::Contains("Save to cloud"));
  const std::string uploaded = CloudText("GameDataRX");
  EXPECT_TRUE(uploaded.ends_with(":_T_:42:")) << uploaded;  // the stamp of this batch, taken before time counts on
  EXPECT_EQ(game.GetTimeStamp(uploaded), 42);
  EXPECT_NE(uploaded.find(":Coins:75:"), std::string::npos);
  EXPECT_DOUBLE_EQ(game.time, 42.5);
}

TEST_F(DBTest, TakingTheCloudCopyLoadsItStartsSyncingAndUploadsOnce) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  game.foundICloudDataString = "_V_:1:NewUser:0:Coins:900:BoardPurchaseStates:0|1|4|1:_T_:7200:";
  game.isICloudConflict = true;
  game.isVersionConflict = true;
  DB::SyncFromICloud(game);
  EXPECT_EQ(game.CoinAmount.Value(), 900);
  EXPECT_FALSE(game.NewUser.Value());
  EXPECT_EQ(game.BoardPurchaseStates.GetValue("4"), 1);
  EXPECT_EQ(game.timeStamp.Value(), 7200);
  EXPECT_EQ(store->GetInt("Coins", 0), 900);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_TRUE(game.isVersionConflict);
  EXPECT_TRUE(game.foundICloudDataString.has_value());
  EXPECT_EQ(cloud.WriteCount(), 1);
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString());
}

TEST_F(DBTest, KeepingTheLocalDataUploadsItAndStartsSyncing) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  game.foundICloudDataString = "_V_:1:Coins:900:";
  game.isICloudConflict = true;
  DB::SyncOverridingICloud(game);
  EXPECT_EQ(game.CoinAmount.Value(), 10);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_EQ(game.foundICloudDataString, "_V_:1:Coins:900:");
  EXPECT_EQ(cloud.WriteCount(), 1);
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString());
}

TEST_F(DBTest, TakingACloudCopyThatWasNeverFoundChangesNothing) {
  game.isICloudConflict = true;
  DB::SyncFromICloud(game);
  EXPECT_FALSE(game.isSyncingWithICloud);
  EXPECT_TRUE(game.isICloudConflict);
  EXPECT_EQ(cloud.WriteCount(), 0);
  EXPECT_TRUE(store->Values().empty());
  EXPECT_TRUE(DevLog::Contains("no cloud copy to take"));
}

TEST_F(DBTest, LoadingFromTheCloudOnlyStartsTheSearch) {
  bool completed = false;
  DB::LoadFromICloud(game, [&] { completed = true; }, true);
  EXPECT_TRUE(DevLog::Contains("Start Search"));
  EXPECT_FALSE(completed);
  EXPECT_FALSE(game.isICloudConflict);
}

TEST_F(DBTest, TheCloudCopyIsAsciiEvenWhenAValueHoldsOtherBytes) {
  DB::BatchSave(game, [&] { game.SelectedCharacter.SetValue("\xC3\xA9"); });
  DB::SyncOverridingICloud(game);
  const std::string uploaded = CloudText("GameDataRX");
  EXPECT_NE(uploaded.find(":SelectedCharacter:??:"), std::string::npos) << uploaded;
  EXPECT_TRUE(DevLog::Contains("2 bytes outside ASCII sent as \"?\""));
}

TEST_F(DBTest, WithoutAnInstalledWriterTheDefaultOneKeepsTheBytes) {
  CloudSaveWriter::Install(nullptr);
  DB::SyncOverridingICloud(game);
  const auto* fallback = dynamic_cast<RecordingCloudSaveWriter*>(CloudSaveWriter::Shared());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->WriteCount(), 1);
  EXPECT_NE(fallback->SavedGame("GameDataRX"), nullptr);
  EXPECT_EQ(cloud.WriteCount(), 0);
}

}  // namespace
}  // namespace gv
