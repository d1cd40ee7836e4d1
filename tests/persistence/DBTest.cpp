/*
 * Checks the save path from a batch to the local store and on to the cloud, and the choices made
 * when the two copies differ. BatchSave runs a block of changes, flushes the store once and, for a
 * data set that is syncing, uploads the whole data string. LoadFromICloud compares the cloud copy
 * with the local data and either starts syncing or raises a conflict. SyncFromICloud and
 * SyncOverridingICloud settle that conflict, keeping the losing side under a second name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/MemoryCloudSaveStore.h"
#include "persistence/SettingsData.h"
#include "tests/persistence/PersistenceFixture.h"

namespace gv {
namespace {

class DBTest : public PersistenceTest {
 protected:
  // The cloud store is installed by pointer. The destructor takes it out again while the member is
  // still alive, so later code does not reach a destroyed object.
  DBTest() { CloudSaveStore::Install(&cloud); }
  ~DBTest() override { CloudSaveStore::Install(nullptr); }

  std::string CloudText(const std::string& fileName) const {
    const std::vector<uint8_t>* bytes = cloud.SavedGame(fileName);
    // The marker tells a file that was never written from one that was written empty, a difference
    // the damaged copies below depend on.
    return bytes != nullptr ? std::string(bytes->begin(), bytes->end()) : std::string("<nothing>");
  }

  void PutCloudCopy(const std::string& text) {
    // Goes through the ordinary save call, so it raises WriteCount like an upload does.
    cloud.SaveGameDataToICloud("GameDataRX", std::vector<uint8_t>(text.begin(), text.end()));
  }

  MemoryCloudSaveStore cloud;
  GameData& game = *GameData::Shared();
  SettingsData& settings = *SettingsData::Shared();
};

TEST_F(DBTest, ABatchSaveRunsTheBlockAndFlushesOnce) {
  const int flushes = store->FlushCount();
  DB::BatchSave(game, [&] {
    game.CoinAmount.SetValue(game.CoinAmount.Value() + 120);
    game.GamesPlayed.SetValue(game.GamesPlayed.Value() + 1);
    // Inside the block the store already holds the new values; what waits for the end of the batch
    // is the flush.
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
    // The inner batch has ended here without a flush of its own. Flushing now would commit the
    // outer batch half done, before the gems are set.
    EXPECT_EQ(store->FlushCount(), flushes);
    game.GemAmount.SetValue(2);
  });
  EXPECT_EQ(store->FlushCount(), flushes + 1);
}

TEST_F(DBTest, OnlyASyncingCloudDataSetUploadsAtEveryBatchSave) {
  DB::BatchSave(game, [] {});
  DB::BatchSave(settings, [] {});
  // The flag alone is not enough: usesICloud() is false for the settings, so this third batch
  // uploads nothing either.
  settings.isSyncingWithICloud = true;  // the settings never go to the cloud
  DB::BatchSave(settings, [] {});
  EXPECT_EQ(cloud.WriteCount(), 0);
  EXPECT_FALSE(DevLog::Contains("Save to cloud"));

  game.isSyncingWithICloud = true;
  // Halves are rounded to the even neighbour, so 41.5 is stamped as 42, and the clock then moves
  // on by one to 42.5.
  game.time = 41.5;
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(75); });
  EXPECT_EQ(cloud.WriteCount(), 1);
  EXPECT_TRUE(DevLog::Contains("Save to cloud"));
  const std::string uploaded = CloudText("GameDataRX");
  EXPECT_TRUE(uploaded.ends_with(":_T_:42:")) << uploaded;  // the stamp of this batch, taken before time counts on
  EXPECT_EQ(game.GetTimeStamp(uploaded), 42);
  EXPECT_NE(uploaded.find(":Coins:75:"), std::string::npos);
  EXPECT_DOUBLE_EQ(game.time, 42.5);

  // Batches inside a batch are not committed until the outer one is: the cloud gets one copy,
  // after the commit, holding all of them.
  DB::BatchSave(game, [&] {
    DB::BatchSave(game, [&] { game.CoinAmount.SetValue(80); });
    EXPECT_EQ(cloud.WriteCount(), 1) << "a nested batch uploaded what the store had not committed";
    game.GemAmount.SetValue(3);
  });
  EXPECT_EQ(cloud.WriteCount(), 2);
  EXPECT_NE(CloudText("GameDataRX").find(":Coins:80:"), std::string::npos);
}

TEST_F(DBTest, TakingTheCloudCopyKeepsTheLocalDataAsABackupLoadsTheCopyAndUploadsIt) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  // Taken before the sync, because afterwards the data string describes the cloud copy.
  const std::string local = game.GetDataString();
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
  // Taking the copy settles the cloud conflict alone; the version conflict and the found string
  // are left as they were.
  EXPECT_TRUE(game.isVersionConflict);
  EXPECT_TRUE(game.foundICloudDataString.has_value());
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString());
  EXPECT_EQ(CloudText("GameDataRX.local-backup"), local);
  // Two writes: the backup of the local data and the upload of the data just loaded.
  EXPECT_EQ(cloud.WriteCount(), 2);
}

TEST_F(DBTest, KeepingTheLocalDataKeepsTheCloudCopyAsABackupAndUploadsTheLocalData) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  game.foundICloudDataString = "_V_:1:Coins:900:";
  game.isICloudConflict = true;
  DB::SyncOverridingICloud(game);
  EXPECT_EQ(game.CoinAmount.Value(), 10);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_EQ(game.foundICloudDataString, "_V_:1:Coins:900:");
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString());
  // The backup is the found string as it was, not a rebuilt one, so keys this game does not know
  // would be kept too.
  EXPECT_EQ(CloudText("GameDataRX.cloud-backup"), "_V_:1:Coins:900:");
  EXPECT_EQ(cloud.WriteCount(), 2);
}

TEST_F(DBTest, ReplacingFromABroughtDataStringKeepsTheReplacedDataAsABackupAndUploadsWhileSyncing) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  const std::string replaced = game.GetDataString();
  game.isSyncingWithICloud = true;
  // No conflict or found copy is needed here: the string is handed in directly. The upload follows
  // because syncing is on; the replaced data goes under a name of its own, apart from the two sync
  // backups.
  EXPECT_TRUE(DB::ReplaceFromDataString(game, "_V_:1:Coins:900:SelectedBoard:4:_T_:50:"));
  EXPECT_EQ(game.CoinAmount.Value(), 900);
  EXPECT_EQ(game.SelectedBoard.Value(), "4");
  EXPECT_EQ(store->GetInt("Coins", 0), 900);
  EXPECT_EQ(CloudText("GameDataRX.import-backup"), replaced);
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString());
}

TEST_F(DBTest, TakingACloudCopyThatWasNeverFoundChangesNothing) {
  // The conflict flag is raised without a found string. The call has to stop before it touches the
  // store, the cloud or the flags, so the question stays open.
  game.isICloudConflict = true;
  DB::SyncFromICloud(game);
  EXPECT_FALSE(game.isSyncingWithICloud);
  EXPECT_TRUE(game.isICloudConflict);
  EXPECT_EQ(cloud.WriteCount(), 0);
  EXPECT_TRUE(store->Values().empty());
  EXPECT_TRUE(DevLog::Contains("no cloud copy to take"));
}

TEST_F(DBTest, ACloudCopyThatDiffersRaisesTheConflictAndOneFromANewerVersionTheVersionConflict) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  const std::string richer = "_V_:1:Coins:900:_T_:7200:";
  PutCloudCopy(richer);
  int completions = 0;
  // The last argument asks for a recheck. The completion runs once even though the load ends in a
  // conflict, so a caller waiting for it is not left hanging.
  DB::LoadFromICloud(game, [&] { ++completions; }, true);
  EXPECT_TRUE(DevLog::Contains("Start Search"));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(game.isICloudConflict);
  EXPECT_FALSE(game.isVersionConflict);
  EXPECT_FALSE(game.isSyncingWithICloud);
  EXPECT_EQ(game.foundICloudDataString, richer);
  EXPECT_EQ(game.CoinAmount.Value(), 10) << "nothing is taken before the player chooses";

  PutCloudCopy("_V_:1:Coins:5:");
  // With a conflict already raised and no recheck, the new copy with 5 coins is ignored, but the
  // completion still runs.
  DB::LoadFromICloud(game, [&] { ++completions; }, false);
  EXPECT_EQ(game.foundICloudDataString, richer) << "without a recheck the raised conflict stays";
  EXPECT_EQ(completions, 2);

  // Version 2 is above the 1 this game writes, so both flags go up. The empty completion shows
  // that a caller may leave it out.
  PutCloudCopy("_V_:2:Coins:900:");
  DB::LoadFromICloud(game, {}, true);
  EXPECT_TRUE(game.isICloudConflict);
  EXPECT_TRUE(game.isVersionConflict);
  EXPECT_TRUE(DevLog::Contains("Update Required"));
}

TEST_F(DBTest, WithoutACloudCopyOrWithAMatchingOneCloudSyncingStarts) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  DB::LoadFromICloud(game, {}, true);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString()) << "the first copy is written at once";

  game.isSyncingWithICloud = false;
  // Counted before the copy is put in place, so the one extra write below is that of the test
  // itself and the load adds none.
  const int writes = cloud.WriteCount();
  PutCloudCopy("_V_:1:Coins:10:_T_:99999:");  // only the stamp differs
  DB::LoadFromICloud(game, {}, true);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_EQ(cloud.WriteCount(), writes + 1) << "a matching copy is not written again";
}

// Killed between a save reaching the store and its upload reaching the cloud, the next launch
// finds the copy this device synced last: the local data is only newer, so there is no question
// to ask. A copy some other device wrote since is still a conflict.
TEST_F(DBTest, ACopyThisDeviceSyncedLastIsNoConflictWhenItsUploadWasCutOff) {
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(10); });
  DB::LoadFromICloud(game, {}, true);  // first copy written, syncing on
  const std::string synced = CloudText("GameDataRX");
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(30); });
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(50); });
  // The synced text is present, so this puts back the copy already there: 50 coins, from the last
  // batch that reached the cloud.
  PutCloudCopy(synced == "<nothing>" ? "" : CloudText("GameDataRX"));  // the last upload landed...
  const std::string beforeLast = CloudText("GameDataRX");
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(70); });
  // Winds the cloud back from 70 coins to 50 while the local data stays at 70, the state a kill
  // between commit and upload leaves behind.
  PutCloudCopy(beforeLast);  // ...but not this one's: the game was killed after the store's commit

  game.isSyncingWithICloud = false;  // the next launch
  // A new launch starts without the digest in memory, so the copy with 50 coins has to be
  // recognised without it.
  game.lastSyncedDigest.clear();
  DB::LoadFromICloud(game, {}, true);
  EXPECT_FALSE(game.isICloudConflict);
  EXPECT_TRUE(game.isSyncingWithICloud);
  EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString()) << "the newer local data goes up at once";

  game.isSyncingWithICloud = false;
  game.lastSyncedDigest.clear();
  // The same start, but these 900 coins are not what this device synced last, so the player has to
  // be asked.
  PutCloudCopy("_V_:1:Coins:900:_T_:7200:");  // written by another device since
  DB::LoadFromICloud(game, {}, true);
  EXPECT_TRUE(game.isICloudConflict);
}

TEST_F(DBTest, ADamagedCloudCopyIsOneLogLineNoConflictAndIsKeptAside) {
  // Each text fails one check that a whole copy passes: a positive version first, printable ASCII,
  // a closing colon and a size within the limit. The last one exceeds kLargestSavedGame by the six
  // characters in front of the filler.
  const std::vector<std::string> damaged{
      "",                  // empty
      "Coins:900:",        // no version first
      "_V_:1:Coins:9\x01:",  // a control byte
      "_V_:1:Coins:\xC3\xA9:",  // not ASCII
      "_V_:1:Coins:900",   // cut short
      "_V_:0:Coins:900:",  // no version the game writes
      "_V_:x:",
      "_V_:1:" + std::string(CloudSaveStore::kLargestSavedGame, ':')};
  int n = 0;
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 20));
    PutCloudCopy(text);
    // The error counter runs on through the loop, so each pass compares it with its own starting
    // value.
    const uint64_t errors = DevLog::ErrorsWritten();
    DB::LoadFromICloud(game, {}, true);
    EXPECT_EQ(DevLog::ErrorsWritten() - errors, 1u);
    EXPECT_FALSE(game.isICloudConflict);
    // The set-aside copies are numbered from 1, so a later damaged copy does not overwrite an
    // earlier one.
    EXPECT_EQ(CloudText("GameDataRX.damaged-" + std::to_string(++n)), text);
    EXPECT_EQ(CloudText("GameDataRX"), game.GetDataString()) << "a new first copy takes its place";
  }
}

TEST_F(DBTest, TheCloudCopyIsAsciiEvenWhenAValueHoldsOtherBytes) {
  DB::BatchSave(game, [&] { game.SelectedCharacter.SetValue("\xC3\xA9"); });
  DB::SyncOverridingICloud(game);
  const std::string uploaded = CloudText("GameDataRX");
  // One accented letter is two bytes in UTF-8. The replacement works by byte, so it becomes two
  // question marks and the log line counts 2.
  EXPECT_NE(uploaded.find(":SelectedCharacter:??:"), std::string::npos) << uploaded;
  EXPECT_TRUE(DevLog::Contains("2 bytes outside ASCII sent as \"?\""));
}

TEST_F(DBTest, WithoutAnInstalledStoreTheDefaultOneKeepsTheBytes) {
  CloudSaveStore::Install(nullptr);
  DB::SyncOverridingICloud(game);
  const auto* fallback = dynamic_cast<MemoryCloudSaveStore*>(CloudSaveStore::Shared());
  ASSERT_NE(fallback, nullptr);
  // One write, the upload: no cloud copy was found earlier, so there is none to back up.
  EXPECT_EQ(fallback->WriteCount(), 1);
  EXPECT_NE(fallback->SavedGame("GameDataRX"), nullptr);
  EXPECT_EQ(cloud.WriteCount(), 0);
}

}  // namespace
}  // namespace gv
