/*
 * Checks that preferences survive page reloads, refused writes and damaged entries. FakeStorage
 * stands in for the browser's storage and keeps its contents in a shared StorageState, so a test
 * can destroy one preferences object and open another over the same data. Setters change values in
 * memory and Flush carries the batch to storage. The tests limit or block the storage between
 * those steps and then look at both the raw entries and what a reload reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "core/backends/LocalStoragePreferences.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

// A browser's local storage as a map that outlives the preferences reading it (a page reload is a
// new LocalStoragePreferences over the same map). It refuses every write and removal once its
// budget of accepted operations is spent, as a full quota or a blocked storage does.
struct StorageState {
  std::map<std::string, std::string, std::less<>> entries;
  int operationsLeft = -1;  ///< -1: unlimited
  bool blocked = false;     ///< reads see nothing, writes are refused
};

class FakeStorage final : public KeyValueStorage {
 public:
  explicit FakeStorage(std::shared_ptr<StorageState> state) : state_(std::move(state)) {}

  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    if (state_->blocked) return keys;
    for (const auto& [key, value] : state_->entries) keys.push_back(key);
    return keys;
  }
  std::optional<std::string> Read(std::string_view key) const override {
    const auto it = state_->entries.find(key);
    if (state_->blocked || it == state_->entries.end()) return std::nullopt;
    return it->second;
  }
  bool Write(std::string_view key, std::string_view value) override {
    // The budget is checked before the map is touched, so a refused write leaves the old value
    // whole.
    if (!Accept()) return false;
    state_->entries.insert_or_assign(std::string(key), std::string(value));
    return true;
  }
  bool Remove(std::string_view key) override {
    if (!Accept()) return false;
    // Removing an absent key still spends one operation and succeeds. The lookup can take a
    // string_view because the map's comparator is transparent, and erasing through the iterator
    // avoids building a string for the key.
    const auto it = state_->entries.find(key);
    if (it != state_->entries.end()) state_->entries.erase(it);
    return true;
  }

 private:
  // Spends one operation if the storage takes it. With a budget of 2, two calls pass and the third
  // is refused, while a negative budget is never counted down.
  bool Accept() {
    if (state_->blocked || state_->operationsLeft == 0) return false;
    if (state_->operationsLeft > 0) --state_->operationsLeft;
    return true;
  }
  // Ownership is shared with the test, so the entries outlive the preferences object that owns
  // this storage.
  std::shared_ptr<StorageState> state_;
};

// Each call acts as a page load: a new object with the default namespace that knows only what the
// storage holds.
std::unique_ptr<LocalStoragePreferences> Open(const std::shared_ptr<StorageState>& state) {
  return std::make_unique<LocalStoragePreferences>(std::make_unique<FakeStorage>(state));
}

TEST(LocalStoragePreferencesTest, StoresOfTwoNamespacesShareTheStorageWithoutTouchingEachOther) {
  auto state = std::make_shared<StorageState>();
  auto game = Open(state);
  LocalStoragePreferences cloud(std::make_unique<FakeStorage>(state), "grindvale-cloud");
  game->SetString("GameDataRX", "local");
  cloud.SetString("GameDataRX", "_V_:1:");
  ASSERT_TRUE(game->Flush());
  ASSERT_TRUE(cloud.Flush());
  // The stored text is a kind letter, a colon and then the value, which may contain colons itself.
  EXPECT_EQ(state->entries.at("grindvale-cloud:GameDataRX"), "s:_V_:1:");
  // The name "grindvale" is also the beginning of "grindvale-cloud", so clearing the game's keys
  // must match the separator too, or it would wipe the other store.
  game->DeleteAll();
  ASSERT_TRUE(game->Flush());
  LocalStoragePreferences reloaded(std::make_unique<FakeStorage>(state), "grindvale-cloud");
  EXPECT_EQ(reloaded.GetString("GameDataRX", ""), "_V_:1:");
  EXPECT_FALSE(Open(state)->HasKey("GameDataRX"));
}

TEST(LocalStoragePreferencesTest, KeepsValuesOfEveryKindAcrossAReload) {
  auto state = std::make_shared<StorageState>();
  // This key belongs to neither namespace prefix and has to outlast the DeleteAll at the end.
  state->entries["other-site-key"] = "untouched";
  {
    auto prefs = Open(state);
    prefs->SetInt("Coins", -1500);
    prefs->SetFloat("Volume", 0.1f);
    prefs->SetString("MissionsData", "0[3:1:0:0[1[2:2:0:0");
    prefs->SetString("Empty", "");
    prefs->SetInt("Gone", 3);
    ASSERT_TRUE(prefs->Flush());
    // The key was flushed first, so this deletion has to remove an entry already in storage and
    // not merely cancel a pending set.
    prefs->DeleteKey("Gone");
    EXPECT_EQ(prefs->GetInt("Volume", 7), 7);  // wrong kind reads as the default
    ASSERT_TRUE(prefs->Flush());
  }
  EXPECT_EQ(state->entries.at("grindvale:Coins"), "i:-1500");
  // A completed flush leaves no journal behind for the next load to find.
  EXPECT_FALSE(state->entries.count("grindvale-journal"));

  auto reloaded = Open(state);
  EXPECT_EQ(reloaded->GetInt("Coins", 0), -1500);
  // The comparison is exact, so the stored text must carry enough digits to give back the same
  // float.
  EXPECT_EQ(reloaded->GetFloat("Volume", 0), 0.1f);
  EXPECT_EQ(reloaded->GetString("MissionsData", ""), "0[3:1:0:0[1[2:2:0:0");
  EXPECT_TRUE(reloaded->HasKey("Empty"));
  EXPECT_FALSE(reloaded->HasKey("Gone"));
  reloaded->DeleteAll();
  ASSERT_TRUE(reloaded->Flush());
  EXPECT_EQ(state->entries, (std::map<std::string, std::string, std::less<>>{{"other-site-key", "untouched"}}));
}

// A reload after a flush that the storage cut off after any number of operations sees the whole
// second batch or none of it, for batches that set, replace, delete and clear.
TEST(LocalStoragePreferencesTest, AFlushCutOffAnywhereLeavesAllOrNoneOfTheBatch) {
  struct Case {
    const char* name;
    std::function<void(Preferences&)> batch;
    std::map<std::string, int> after;  ///< the int keys after the whole batch
  };
  const std::map<std::string, int> before = {{"Coins", 100}, {"Level", 2}, {"Score", 7}};
  const std::vector<Case> cases = {
      {"replace and add",
       [](Preferences& p) {
         p.SetInt("Coins", 250);
         p.SetInt("Level", 3);
         p.SetInt("Gems", 5);
       },
       {{"Coins", 250}, {"Gems", 5}, {"Level", 3}, {"Score", 7}}},
      {"delete and replace",
       [](Preferences& p) {
         p.DeleteKey("Score");
         p.SetInt("Coins", 90);
       },
       {{"Coins", 90}, {"Level", 2}}},
      {"clear then write",
       [](Preferences& p) {
         p.DeleteAll();
         p.SetInt("Level", 1);
       },
       {{"Level", 1}}},
  };
  for (const Case& c : cases) {
    // Each budget stops the flush after a different number of accepted operations, starting with
    // 0, where the very first one is refused.
    for (int budget = 0; budget < 12; ++budget) {
      SCOPED_TRACE(std::string(c.name) + ", operations accepted: " + std::to_string(budget));
      auto state = std::make_shared<StorageState>();
      {
        auto prefs = Open(state);
        for (const auto& [key, value] : before) prefs->SetInt(key, value);
        ASSERT_TRUE(prefs->Flush());
        c.batch(*prefs);
        // The limit is set only after the starting values were flushed in full, so it hits the
        // second batch alone.
        state->operationsLeft = budget;
        const bool flushed = prefs->Flush();
        // A flush that reports failure must still hold its batch for a later attempt, and one that
        // reports success must hold none.
        EXPECT_EQ(flushed, !prefs->HasPendingBatch());
        // Whatever the storage did, the running game keeps the batch.
        for (const auto& [key, value] : c.after) EXPECT_EQ(prefs->GetInt(key, -1), value);
        // The page closes with the storage still full: no second chance to write.
      }
      // The reload may read but not write, so it has to work out a consistent state from the
      // entries and journal alone, without finishing the interrupted save in storage.
      state->operationsLeft = 0;
      auto reloaded = Open(state);
      std::map<std::string, int> seen;
      // "Gems" is absent from the starting values, so its presence shows that the new batch was
      // taken.
      for (const char* key : {"Coins", "Level", "Score", "Gems"}) {
        if (reloaded->HasKey(key)) seen[key] = reloaded->GetInt(key, -1);
      }
      // A mixture fits neither map. In the first case, Coins at 250 with Level still at 2 would
      // fail here.
      EXPECT_TRUE(seen == before || seen == c.after);
      // Once the storage has room again the reload's values are all there after its next flush.
      state->operationsLeft = -1;
      // The extra key gives the flush something new to save, and the third load then proves that
      // recovered values were not lost along the way.
      reloaded->SetInt("Touched", 1);
      ASSERT_TRUE(reloaded->Flush());
      auto third = Open(state);
      for (const auto& [key, value] : seen) EXPECT_EQ(third->GetInt(key, -1), value);
    }
  }
}

TEST(LocalStoragePreferencesTest, BlockedStorageKeepsTheGameGoingInMemory) {
  DevLog::Clear();
  auto state = std::make_shared<StorageState>();
  state->blocked = true;
  auto prefs = Open(state);
  prefs->SetInt("Coins", 5);
  EXPECT_FALSE(prefs->Flush());
  EXPECT_EQ(prefs->GetInt("Coins", 0), 5);
  EXPECT_TRUE(DevLog::Contains("refused the save"));
  state->blocked = false;
  prefs->SetInt("Level", 2);
  // Only Level was set since the refusal, yet Coins reaches the storage as well, because the
  // failed flush kept it pending.
  EXPECT_TRUE(prefs->Flush());
  EXPECT_EQ(state->entries.at("grindvale:Coins"), "i:5");
  EXPECT_EQ(state->entries.at("grindvale:Level"), "i:2");
}

TEST(LocalStoragePreferencesTest, UnreadableEntriesAreLoggedAndReadAsUnset) {
  struct Case {
    const char* key;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"grindvale:Coins", "i:12x", "unreadable value"},
      {"grindvale:Coins", "q:1", "unreadable value"},
      {"grindvale:Coins", "", "unreadable value"},
      {"grindvale-journal", "{\"set\":", "journal is unreadable"},
      {"grindvale-journal", "[1,2]", "journal is unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    DevLog::Clear();
    auto state = std::make_shared<StorageState>();
    // A readable neighbour shows that one damaged entry or journal does not cost the player the
    // remaining values.
    state->entries["grindvale:Level"] = "i:4";
    state->entries[c.key] = c.text;
    auto prefs = Open(state);
    EXPECT_TRUE(DevLog::Contains(c.logged));
    EXPECT_FALSE(prefs->HasKey("Coins"));
    EXPECT_EQ(prefs->GetInt("Level", 0), 4);
  }
}

}  // namespace
}  // namespace gv
