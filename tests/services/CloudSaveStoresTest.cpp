/*
 * Runs one shared set of checks against two stores that keep saved games as bytes under a name,
 * one backed by a folder and one by preferences. The remaining tests concern the folder alone:
 * paths it cannot write to, a damaged copy met while the game data loads, and a writer process
 * killed in the middle of its work. Each folder test works under a temporary path built from its
 * own label and the process id. Files are read back directly as well as through the store, so the
 * layout on disk is checked too.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/prefs/MemoryPreferences.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "services/cloud/CloudFolder.h"
#include "services/cloud/PreferencesCloudSaves.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> CloudBytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string CloudText(const CloudSavedGame& saved) { return {saved.bytes.begin(), saved.bytes.end()}; }

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same to the caller.
std::string ReadCloudFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only removes what an earlier run left at this path and does not create the folder. A store given
// the path has to make it on its first write. The process id keeps two test runs at the same time
// from deleting each other's files.
fs::path FreshCloudFolder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("cloud-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  return folder;
}

/// The same checks for every store: a saved game reads back as written, a missing one is missing,
/// and setting one aside moves it under a new name each time, keeping every earlier one.
void CheckCloudStore(CloudSaveStore& store) {
  // The store must come in empty: this line expects no copy, and the set-aside numbers below start
  // from 1.
  EXPECT_EQ(store.LoadSavedGame("GameDataRX").state, CloudSavedGame::State::Missing);
  ASSERT_TRUE(store.SaveGameDataToICloud("GameDataRX", CloudBytes("_V_:1:Coins:5:")));
  // A second save under the same name must replace the first copy, so only Coins 6 may be read
  // back.
  ASSERT_TRUE(store.SaveGameDataToICloud("GameDataRX", CloudBytes("_V_:1:Coins:6:")));
  const CloudSavedGame saved = store.LoadSavedGame("GameDataRX");
  EXPECT_EQ(saved.state, CloudSavedGame::State::Found);
  EXPECT_EQ(CloudText(saved), "_V_:1:Coins:6:");

  EXPECT_EQ(store.SetAside("GameDataRX"), "GameDataRX.damaged-1");
  EXPECT_EQ(store.LoadSavedGame("GameDataRX").state, CloudSavedGame::State::Missing);
  // Saving under the freed name makes the second move meet an existing damaged-1, so it has to
  // pick number 2 and leave the first text as it was.
  ASSERT_TRUE(store.SaveGameDataToICloud("GameDataRX", CloudBytes("garbage")));
  EXPECT_EQ(store.SetAside("GameDataRX"), "GameDataRX.damaged-2");
  EXPECT_EQ(CloudText(store.LoadSavedGame("GameDataRX.damaged-1")), "_V_:1:Coins:6:");
  EXPECT_EQ(CloudText(store.LoadSavedGame("GameDataRX.damaged-2")), "garbage");
  EXPECT_EQ(store.SetAside("GameDataRX"), "") << "nothing left to move";
}

TEST(CloudSaveStoresTest, AFolderKeepsEachSavedGameAsAFileOfItsBytes) {
  const fs::path folder = FreshCloudFolder("files");
  CloudFolder store(folder.string());
  CheckCloudStore(store);
  ASSERT_TRUE(store.SaveGameDataToICloud("GameDataRX", CloudBytes("_V_:1:Coins:7:")));
  EXPECT_EQ(ReadCloudFile(folder / "GameDataRX"), "_V_:1:Coins:7:");
  // The cloud folder takes the place of the database's file name in its path. A bare file name has
  // no directory part and must resolve to the current directory, not to a folder at the root.
  EXPECT_EQ(CloudFolder::BesideStore("/home/a/.local/share/grindvale/grindvale.db"), "/home/a/.local/share/grindvale/cloud");
  EXPECT_EQ(CloudFolder::BesideStore("play.db"), "./cloud");
}

TEST(CloudSaveStoresTest, AStoreOfPreferencesKeepsEachSavedGameAsAText) {
  PreferencesCloudSaves store(std::make_unique<MemoryPreferences>());
  CheckCloudStore(store);
}

TEST(CloudSaveStoresTest, AFolderThatCannotServeIsALogLineAndTheCopyIsUnreadable) {
  const fs::path folder = FreshCloudFolder("blocked");
  fs::create_directories(folder / "GameDataRX");  // a folder where the copy should be
  CloudFolder store(folder.string());
  // Something exists under the name but cannot be read as a file, and the store must tell that
  // apart from Missing.
  EXPECT_EQ(store.LoadSavedGame("GameDataRX").state, CloudSavedGame::State::Unreadable);
  // The load above may have logged too, so the log is emptied to tie the line found below to the
  // save.
  DevLog::Clear();
  EXPECT_FALSE(store.SaveGameDataToICloud("GameDataRX", CloudBytes("_V_:1:")));
  EXPECT_TRUE(DevLog::Contains("could not be written"));
  EXPECT_FALSE(fs::exists(folder / ".GameDataRX.writing")) << "no temporary file is left behind";

  // The temporary stream closes at the end of the statement, so a plain file is already there when
  // the second store tries to make a folder beneath it, which must fail.
  std::ofstream(folder / "file") << "x";
  CloudFolder underAFile((folder / "file" / "cloud").string());
  EXPECT_FALSE(underAFile.SaveGameDataToICloud("GameDataRX", CloudBytes("_V_:1:")));
  EXPECT_TRUE(DevLog::Contains("cannot be made"));
}

TEST(CloudSaveStoresTest, ADamagedCopyOnDiskIsMovedAsideAndANewFirstCopyWritten) {
  const fs::path folder = FreshCloudFolder("damaged");
  fs::create_directories(folder);
  std::ofstream(folder / "GameDataRX") << "_V_:1:Coins:90";  // cut short
  CloudFolder store(folder.string());
  Engine engine;
  // The store is installed by address, so it has to outlive its use by the load below.
  CloudSaveStore::Install(&store);
  // The counter may already hold errors from earlier work, so only its growth across the load is
  // compared.
  const uint64_t errorsBefore = DevLog::ErrorsWritten();
  DB::LoadFromICloud(*GameData::Shared(), {}, true);
  // A damaged copy is no rival version of the game. The load reports one error, keeps the damaged
  // bytes under the new name and writes the local data as the copy, without raising a conflict.
  EXPECT_FALSE(GameData::Shared()->isICloudConflict);
  EXPECT_EQ(DevLog::ErrorsWritten() - errorsBefore, 1u);
  EXPECT_EQ(ReadCloudFile(folder / "GameDataRX.damaged-1"), "_V_:1:Coins:90");
  EXPECT_EQ(ReadCloudFile(folder / "GameDataRX"), GameData::Shared()->GetDataString());
  // Withdrawn while the store still exists, because the installed address would otherwise point at
  // a dead local.
  CloudSaveStore::Install(nullptr);
}

// A writer killed at any moment leaves the old copy or the new one in the folder, never a mix:
// a child process writes two copies in turn, as fast as it can, and is killed at random moments.
TEST(CloudSaveStoresTest, AWriteKilledAtAnyMomentLeavesTheOldCopyOrTheNewOne) {
  constexpr int kKills = 200;
  const fs::path folder = FreshCloudFolder("kill");
  // The two texts differ in both length and letter, so a torn write equals neither: 10000 times
  // 'n', for example, is too short for the newer and has the wrong letter for the older.
  const std::string older(4096, 'o');
  const std::string newer(65536, 'n');
  // A complete copy is in place before the first kill, so even a child that dies before writing
  // anything leaves a whole file to find.
  ASSERT_TRUE(CloudFolder(folder.string()).SaveGameDataToICloud("GameDataRX", CloudBytes(older)));
  // The fixed seed repeats the same delays on every run, though where in a write each kill lands
  // still depends on scheduling.
  std::mt19937 random(20);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int caughtWriting = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    // fork answers 0 in the child and the child's id in the parent; a negative answer means no
    // child was made.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      CloudFolder store(folder.string());
      const std::vector<uint8_t> copies[2] = {CloudBytes(newer), CloudBytes(older)};
      // The loop has no end on purpose: the child must never run on into the parent's checks or
      // the rest of the test program. Only the signal stops it.
      for (int i = 0;; ++i) store.SaveGameDataToICloud("GameDataRX", copies[i % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(writer, SIGKILL);
    // The parent waits until the child is really gone before it looks at the folder, since sending
    // the signal does not mean the process has already stopped. Waiting also frees the process
    // entry, which would otherwise pile up over 200 rounds.
    int status = 0;
    ::waitpid(writer, &status, 0);
    // A leftover temporary file is allowed here. It shows a write was cut off before its end, and
    // the next child has to cope with finding it.
    if (fs::exists(folder / ".GameDataRX.writing")) ++caughtWriting;
    const std::string found = ReadCloudFile(folder / "GameDataRX");
    ASSERT_TRUE(found == older || found == newer) << "kill " << kill << " left " << found.size() << " bytes";
  }
  // How many kills landed while a copy was being written (a temporary file was left).
  RecordProperty("killsDuringAWrite", caughtWriting);
  // Reported but not checked, because the number depends on the timing of the machine.
  std::cout << caughtWriting << " of " << kKills << " kills landed during a write\n";
}

}  // namespace
}  // namespace gv
