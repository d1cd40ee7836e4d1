/*
 * Checks the text form of the saved data and how it is read back. A data string is a run of
 * "key:value:" pairs with the version first and the stamp last; loading one runs as a batch, so
 * its values reach the store under one flush. GameData and SettingsData each keep a running clock
 * that a batch save rounds into the stamp and then moves on by one. The tests drive both through
 * the shared objects of the fixture's engine and look at its store for what was really written.
 */
#include <gtest/gtest.h>

#include <string>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "tests/persistence/PersistenceFixture.h"

namespace gv {
namespace {

using DataBaseTest = PersistenceTest;

// Compared as a whole, so a new, renamed or moved value has to be changed here as well. Empty
// collections are written as [Empty] and unset dates as None, because a reader drops empty pieces
// and would pair the following texts wrongly.
const std::string kDefaultGameDataString =
    "_V_:1:NewUser:1:Coins:0:Gems:0:Headstarts:0:ScoreBoosters:0:UpgradeOllie:0:UpgradeVertical:0:"
    "UpgradeKickFlip:0:UpgradeGrabTrick:0:UpgradeGrindTrick:0:UpgradeOllieValues:[Empty]:"
    "UpgradeKickFlipValues:[Empty]:UpgradeGrabTrickValues:[Empty]:UpgradeGrindTrickValues:[Empty]:"
    "UpgradeManualValues:[Empty]:UpgradeManual:0:UpgradeSuperJump:0:UpgradeShield:0:UpgradeCoinMagnet:0:"
    "UpgradeEnergyBoost:0:UpgradeScoreMultiplier:0:UpgradeDroneBoard:0:CharacterPurchaseStates:0|1:"
    "SelectedCharacter:0:Character_Variation:3:Character_V:2:BoardPurchaseStates:0|1:SelectedBoard:0:"
    "MissionsData:[Empty]:MissionTypeLevels:[Empty]:DailyChallengeTarget:10:DailyChallengeProgress:0:"
    "DailyChallengeWasAwarded:0:DailyChallengeStartTime:None:DailyChallengeItemType:-1:DailyGiftEndTime:None:"
    "AchievementsProgressLocal:[Empty]:AchievementsCompletedLocal:[Empty]:StatBestCombo:0:StatTotalScore:0:"
    "StatLongestGrind:0:StatTotalGrindDistance:0:StatLongestManual:0:StatTotalManualDistance:0:"
    "StatTricksPerformed:0:StatHighestMultiplier:0:StatTotalBails:0:0001x001:0:0001x002:0:0001x003:0:DailyRideDay:None:"
    "DailyRideHighScore:0:_T_:0:";

TEST_F(DataBaseTest, DataStringsOfAFreshInstallHoldEveryDefaultInOrder) {
  // The bindings text comes from ControlBindings itself, so a change to the default controls does
  // not break this comparison.
  EXPECT_EQ(SettingsData::Shared()->GetDataString(),
            std::string("_V_:1:Sound:1:Music:1:Notifications:0:ShouldVerifyAnalyticsForNewUser:1:UsePersonalizedAds:1:"
                        "SkipICloudVersion:0:SoundVolume:1:MusicVolume:1:TextSize:100:HighContrastHud:0:"
                        "ColourSafePalette:0:ReducedMotion:-1:SoundCaptions:0:InputBindings:") +
                ControlBindings::Defaults().ToText() +
                ":SteeringSensitivity:100:SwipeThreshold:100:LeftHandedHud:0:_T_:0:");
  EXPECT_EQ(GameData::Shared()->GetDataString(), kDefaultGameDataString);
  // Building the strings must not write defaults into the store.
  EXPECT_TRUE(store->Values().empty());
}

TEST_F(DataBaseTest, AFreshInstallOwnsAndSelectsTheFirstSkaterAndBoard) {
  const GameData& game = *GameData::Shared();
  EXPECT_TRUE(game.NewUser.Value());
  EXPECT_EQ(game.CharacterPurchaseStates.GetValue("0"), 1);
  // A skater not owned has no entry at all, which is different from an entry of 0.
  EXPECT_EQ(game.CharacterPurchaseStates.GetValue("1"), std::nullopt);
  EXPECT_EQ(game.BoardPurchaseStates.GetValue("0"), 1);
  EXPECT_EQ(game.SelectedCharacter.Value(), "0");
  EXPECT_EQ(game.SelectedBoard.Value(), "0");
  EXPECT_EQ(game.CurrentDailyChallengeItemType.Value(), -1);
  EXPECT_EQ(game.usesICloud(), true);
  EXPECT_EQ(game.iCloudFileName(), "GameDataRX");
  const SettingsData& settings = *SettingsData::Shared();
  EXPECT_FALSE(settings.Notifications.Value());
  EXPECT_TRUE(settings.ShouldVerifyAnalyticsForNewUser.Value());
  EXPECT_FALSE(settings.usesICloud());
}

TEST_F(DataBaseTest, SharedDataSetsStartFreshWithTheNextEngine) {
  DB::BatchSave(*GameData::Shared(), [] { GameData::Shared()->CoinAmount.SetValue(5); });
  // The old engine is ended first; assigning directly would build the new one while the old one
  // still lives.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(GameData::Shared()->CoinAmount.Value(), 0);
}

TEST_F(DataBaseTest, VersionAndStampAreReadAsWholeNumbersOrZero) {
  struct Case {
    const char* text;
    int version;
    int stamp;
  };
  // Empty pieces are skipped, so "::_V_::7:::_T_:-4" still gives 7 and -4. A word, a number too
  // large for an int or a key with nothing after it gives 0.
  const Case cases[] = {
      {"", 0, 0},
      {"_V_:1:Sound:1:_T_:0:", 1, 0},
      {"_V_:2:Coins:5:_T_:3725:", 2, 3725},
      {"::_V_::7:::_T_:-4", 7, -4},
      {"_V_:x:_T_:99999999999:", 0, 0},
      {"_T_", 0, 0},
  };
  const GameData& game = *GameData::Shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(game.GetVersionNumber(c.text), c.version);
    EXPECT_EQ(game.GetTimeStamp(c.text), c.stamp);
  }
}

TEST_F(DataBaseTest, ADataStringReadsIntoPairsDroppingEmptyPiecesAndForeignBytes) {
  struct Case {
    std::string text;
    StringDictionary expected;
    bool logged;
  };
  // Pieces are paired before bad ones are dropped: with a foreign byte in a key or value the whole
  // pair goes, and "c:3" behind it still lines up. Of two equal keys the later wins, and a key
  // without a value is logged. The explicit length 12 keeps the zero byte from ending the text
  // early.
  const Case cases[] = {
      {"a:1::b:2:", {{"a", "1"}, {"b", "2"}}, false},
      {"a:1:a:2:", {{"a", "2"}}, false},
      {"a:1:b", {{"a", "1"}}, true},
      {"a:1:\xC3\xA9:2:c:3:", {{"a", "1"}, {"c", "3"}}, true},
      {std::string("a:1:b:\0:c:3:", 12), {{"a", "1"}, {"c", "3"}}, true},
      {"::::", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DevLog::Clear();
    EXPECT_EQ(GameData::Shared()->GetDictionaryFromString(c.text), c.expected);
    EXPECT_EQ(DevLog::Count() > 0, c.logged);
  }
}

TEST_F(DataBaseTest, LoadingAPartialDataStringChangesOnlyTheValuesItNamesInOneFlushedBatch) {
  GameData& game = *GameData::Shared();
  DB::BatchSave(game, [&] { game.GemAmount.SetValue(7); });
  const int flushes = store->FlushCount();
  DevLog::Clear();
  game.LoadFromDataString("_V_:1:Coins:250:SelectedBoard:3:Unknown:9:");
  EXPECT_EQ(game.CoinAmount.Value(), 250);
  EXPECT_EQ(game.SelectedBoard.Value(), "3");
  EXPECT_EQ(game.GemAmount.Value(), 7);
  EXPECT_EQ(store->GetInt("Coins", 0), 250);
  EXPECT_EQ(store->GetString("SelectedBoard", ""), "3");
  EXPECT_FALSE(store->HasKey("Unknown"));
  // Two known values are loaded and the store is flushed once for both.
  EXPECT_EQ(store->FlushCount(), flushes + 1);
  EXPECT_TRUE(DevLog::Contains("KEY: Coins"));
  EXPECT_TRUE(DevLog::Contains("VALUE: 250"));
}

TEST_F(DataBaseTest, HostileDataStringsChangeOnlyWhatParses) {
  GameData& game = *GameData::Shared();
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(40); });
  // Far too long for an int, so Headstarts has to stay at 0 rather than wrap round or stop the
  // load.
  const std::string megabyteOfDigits(1 << 20, '9');
  // Builds 100,000 good pairs and one bad one at the end. The bad pair must not cost the good
  // ones, so the size checked below is still 100,000.
  const std::string manyLevels = [] {
    std::string levels;
    for (int i = 0; i < 100'000; ++i) levels += std::to_string(i) + "|2|";
    return levels + "9|x";
  }();
  game.LoadFromDataString("Coins:lots:Gems:12:NewUser:true:CharacterPurchaseStates:0|1|5|x|6|1:Headstarts:" +
                          megabyteOfDigits + ":MissionTypeLevels:" + manyLevels + ":SelectedCharacter:\xFF\xFE:");
  EXPECT_EQ(game.CoinAmount.Value(), 40);
  EXPECT_EQ(game.GemAmount.Value(), 12);
  // This value does change: the data string writes true as 1, and the word "true" reads as false.
  EXPECT_FALSE(game.NewUser.Value());
  // Within a list the damage stays with its pair: "5|x" is dropped while "0|1" before it and "6|1"
  // after it are kept.
  EXPECT_EQ(game.CharacterPurchaseStates.GetSavableString(), "0|1|6|1");
  EXPECT_EQ(game.Headstarts.Value(), 0);
  EXPECT_EQ(game.MissionTypeLevels.Value().Size(), 100'000u);
  EXPECT_EQ(game.SelectedCharacter.Value(), "0");
  EXPECT_TRUE(DevLog::Contains("saves: Coins: \"lots\" is not a whole number"));
}

TEST_F(DataBaseTest, ALoadedStampReplacesTheStampTheBatchWrote) {
  GameData& game = *GameData::Shared();
  game.time = 7.4;
  game.LoadFromDataString("_T_:100:");
  EXPECT_EQ(game.timeStamp.Value(), 100);
  EXPECT_EQ(store->GetInt("_T_", 0), 100);
  // The loaded stamp of 100 does not move the running clock, which goes from 7.4 to 8.4 as after
  // any other batch.
  EXPECT_DOUBLE_EQ(game.time, 8.4);
}

TEST_F(DataBaseTest, MatchingAnOlderStringComparesOnlyKeysBothSidesHoldAndNeverTheStamp) {
  GameData& game = *GameData::Shared();
  DB::BatchSave(game, [&] { game.CoinAmount.SetValue(12); });
  // An empty string matches because there is no shared key to differ. A version of 5 does not
  // count as a difference, nor does a key the game does not know, but one differing list outweighs
  // equal gems.
  const std::pair<std::string, bool> cases[] = {
      {game.GetDataString(), true},
      {"", true},
      {"Coins:12:", true},
      {"Coins:12:_T_:9999:_V_:5:", true},
      {"Coins:13:", false},
      {"Gems:0:CharacterPurchaseStates:0|1|1|1:", false},
      {"Unknown:1:Coins:12:", true},
  };
  for (const auto& [older, matches] : cases) {
    SCOPED_TRACE(older);
    EXPECT_EQ(game.DoesMatchOlderString(older), matches);
  }
}

TEST_F(DataBaseTest, ABatchSaveStoresTheStampRoundedHalfToEvenThenCountsOne) {
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 7.5 gives 8. The clock itself
  // keeps its fraction and moves on by exactly one.
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {0.49, 0}, {7.5, 8}, {-0.5, 0}, {3725.2, 3725}};
  GameData& game = *GameData::Shared();
  for (const auto& [time, stored] : cases) {
    SCOPED_TRACE(time);
    game.time = time;
    DB::BatchSave(game, [] {});
    EXPECT_EQ(game.timeStamp.Value(), stored);
    EXPECT_EQ(store->GetInt("_T_", -1), stored);
    EXPECT_DOUBLE_EQ(game.time, time + 1.0);
  }
}

TEST_F(DataBaseTest, TheGameStampRunsOnFromTheStoredOneWithFrameTime) {
  store->SetInt("_T_", 3600);
  GameData& game = *GameData::Shared();
  game.LoadTimeStamp();
  // Four steps of 0.125 make 0.5 with no rounding error in binary, so the exact comparison holds.
  // The save then rounds 3600.5 to the even 3600.
  for (int frame = 0; frame < 4; ++frame) game.UpdateTimeStamp(0.125f);
  EXPECT_EQ(game.time, 3600.5);
  DB::BatchSave(game, [] {});
  EXPECT_EQ(store->GetInt("_T_", 0), 3600);
  EXPECT_EQ(game.time, 3601.5);
}

TEST_F(DataBaseTest, SettingsSavesNeverOverwriteTheGameStamp) {
  GameData& game = *GameData::Shared();
  SettingsData& settings = *SettingsData::Shared();
  game.time = 500;
  DB::BatchSave(game, [] {});
  // The settings clock starts at 0, so the three saves stamp 0, 1 and 2. That stamp shows in the
  // settings' own string, while "_T_" in the store stays the game's.
  for (int i = 0; i < 3; ++i) DB::BatchSave(settings, [&] { settings.Music.SetValue(i % 2 == 0); });
  EXPECT_EQ(store->GetInt("_T_", 0), 500);
  // A new GameData reads its values from the store, which shows that 500 is what was kept there
  // and not just in the shared object.
  EXPECT_EQ(GameData().timeStamp.Value(), 500);
  EXPECT_TRUE(settings.GetDataString().ends_with(":LeftHandedHud:0:_T_:2:")) << settings.GetDataString();
}

TEST_F(DataBaseTest, AValueThatWouldBreakTheDataStringIsLeftOutAndTheRestStaysReadable) {
  // An empty value would vanish on reading and "a:b" would count as two pieces; either way each
  // later key would be taken for a value.
  for (const char* text : {"", "a:b"}) {
    SCOPED_TRACE(text);
    GameData& game = *GameData::Shared();
    DevLog::Clear();
    DB::BatchSave(game, [&] { game.SelectedCharacter.SetValue(text); });
    const std::string dataString = game.GetDataString();
    EXPECT_EQ(dataString.find("SelectedCharacter"), std::string::npos);
    const StringDictionary pairs = game.GetDictionaryFromString(dataString);
    // These keys follow the omitted one in the string, so their values show that the pairing did
    // not slip.
    EXPECT_EQ(*pairs.Find("SelectedBoard"), "0");
    EXPECT_EQ(*pairs.Find("Character_Variation"), "3");
    EXPECT_TRUE(DevLog::Contains("saves: SelectedCharacter"));
  }
}

}  // namespace
}  // namespace gv
