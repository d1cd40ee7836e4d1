/*
 * Typed values are tested against the in-memory store behind them. A value reads its stored
 * content or else its default, writes to the store when set, and also converts to and from the
 * text used in data strings. Tests look at both the value object and the raw store, since a
 * refused input must leave both as they were. Refusals are checked through the shared DevLog,
 * which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "persistence/BoolValue.h"
#include "persistence/FloatValue.h"
#include "persistence/IntDictionaryValue.h"
#include "persistence/IntValue.h"
#include "persistence/StringDictionaryValue.h"
#include "persistence/StringValue.h"
#include "tests/persistence/PersistenceFixture.h"

namespace gv {
namespace {

using ValuesTest = PersistenceTest;

TEST_F(ValuesTest, ValuesReadTheirDefaultWriteThroughAndAreReadBackByTheNextInstance) {
  {
    // The block ends the life of these objects, so the reads after it can only get their content
    // from the store.
    IntValue coins("Coins", 0);
    BoolValue sound("Sound", true);
    FloatValue volume("Volume", 0.5f);
    StringValue board("SelectedBoard", "0");
    IntDictionaryValue owned("BoardPurchaseStates", '|', {{"0", 1}});
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_EQ(board.Value(), "0");
    EXPECT_EQ(owned.GetValue("0"), 1);
    EXPECT_TRUE(store->Values().empty()) << "reading a default stores nothing";

    coins.SetValue(-1500);
    sound.SetValue(false);
    volume.SetValue(0.25f);
    board.SetValue("3");
    owned.SetValue("3", 1);
  }
  // Each kind lands in the store as the kind the store keeps it in.
  EXPECT_EQ(store->GetInt("Coins", 0), -1500);
  // The fallback -1 tells a stored 0 apart from a key that is absent.
  EXPECT_EQ(store->GetInt("Sound", -1), 0);
  EXPECT_EQ(store->GetFloat("Volume", 0), 0.25f);
  EXPECT_EQ(store->GetString("SelectedBoard", ""), "3");
  // The default entry 0 -> 1 was not in the store before; setting one entry writes the whole
  // dictionary, defaults included.
  EXPECT_EQ(store->GetString("BoardPurchaseStates", ""), "0|1|3|1");

  // The defaults given here differ from what was stored, so falling back to one would show.
  EXPECT_EQ(IntValue("Coins", 0).Value(), -1500);
  EXPECT_FALSE(BoolValue("Sound", true).Value());
  EXPECT_EQ(FloatValue("Volume", 0.5f).Value(), 0.25f);
  EXPECT_EQ(StringValue("SelectedBoard", "0").Value(), "3");
  EXPECT_EQ(IntDictionaryValue("BoardPurchaseStates", '|', {{"0", 1}}).GetValue("3", 0), 1);
}

TEST_F(ValuesTest, AStoredIntOtherThanZeroReadsAsTrue) {
  store->SetInt("Music", 7);
  EXPECT_TRUE(BoolValue("Music", false).Value());
}

TEST_F(ValuesTest, IntTextMustBeAWholeNumberInTheIntRangeElseTheValueKeepsItsContent) {
  // A refused text must leave the 5 set beforehand, which differs from the default 0; that tells a
  // refusal from a reset.
  struct Case {
    const char* text;
    std::optional<int> taken;  // nothing: refused
  };
  // The whole text has to be digits with at most a leading minus. Leading zeros pass, while a plus
  // sign, a blank, a trailing letter or a number one past either end of the range is refused.
  const Case cases[] = {
      {"42", 42},          {"-7", -7},          {"007", 7},           {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", {}},  {"-2147483649", {}}, {"99999999999", {}},  {"12a", {}},
      {"", {}},            {" 1", {}},          {"+1", {}},           {"1.0", {}},
      {"0x10", {}},        {"-", {}},           {"\xC3\xA9", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DevLog::Clear();
    IntValue coins("Coins", 0);
    coins.SetValue(5);
    coins.SetUsingStringValue(c.text);
    EXPECT_EQ(coins.Value(), c.taken.value_or(5));
    EXPECT_EQ(store->GetInt("Coins", 0), c.taken.value_or(5));
    // The log names the key exactly when the text was refused, so accepted texts must stay silent.
    EXPECT_EQ(DevLog::Contains("saves: Coins"), !c.taken.has_value());
  }
}

// Unlike a number, a bool does not refuse odd text: anything but "1" in these rows sets it to
// false.
TEST_F(ValuesTest, OnlyTheTextOneIsTrue) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"true", false}, {"01", false}, {"", false}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    BoolValue sound("Sound", false);
    // Starting from the opposite makes a call that changes nothing fail the check.
    sound.SetValue(!expected);
    sound.SetUsingStringValue(text);
    EXPECT_EQ(sound.Value(), expected);
    EXPECT_EQ(sound.GetSavableString(), expected ? "1" : "0");
  }
}

TEST_F(ValuesTest, FloatTextIsTheShortestThatReadsBackToTheSameBits) {
  // One third needs eight digits, 0.33333334, to be told from its neighbours, while 0.1f needs
  // only one. The rows also take in negative zero and the largest and smallest positive floats.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {1.0f / 3.0f, "0.33333334"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {16777216.0f, "16777216"},
      {123456.79f, "123456.79"},
  };
  for (const auto& [number, text] : cases) {
    SCOPED_TRACE(text);
    FloatValue written("Volume", number);
    EXPECT_EQ(written.GetSavableString(), text);
    // A key and a default of its own, so that the number can arrive only through the text.
    FloatValue read("Other", 7.0f);
    read.SetUsingStringValue(written.GetSavableString());
    // Compares bits because -0 == 0 holds for floats and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(read.Value()), std::bit_cast<uint32_t>(number));
  }
  // 1e39 lies beyond the largest float, about 3.4e38. The comma is refused as a decimal mark, as
  // is a leading blank.
  for (const char* refused : {"1.5x", "1e39", "", "0,5", " 1"}) {
    SCOPED_TRACE(refused);
    FloatValue volume("Volume", 0.75f);
    volume.SetUsingStringValue(refused);
    EXPECT_EQ(volume.Value(), 0.75f);
  }
}

TEST_F(ValuesTest, StringTextIsTakenUnchanged) {
  StringValue start("DailyChallengeStartTime", "None");
  // The number is far too large for an int; as a string it keeps all its digits.
  start.SetUsingStringValue("638412345678901234");
  EXPECT_EQ(start.Value(), "638412345678901234");
  EXPECT_EQ(store->GetString("DailyChallengeStartTime", ""), "638412345678901234");
}

TEST_F(ValuesTest, ADictionaryNeverStoredReadsItsDefaultAndOneEntryStoresTheWholeText) {
  IntDictionaryValue levels("MissionTypeLevels", '|', {});
  EXPECT_TRUE(levels.Value().Empty());
  // Without a fallback an absent key gives nullopt; with one, as in the next line, it gives the
  // fallback.
  EXPECT_EQ(levels.GetValue("0"), std::nullopt);
  EXPECT_EQ(levels.GetValue("0", 9), 9);
  EXPECT_EQ(levels.GetSavableString(), "[Empty]");
  levels.SetValue("0", 1);
  EXPECT_EQ(store->GetString("MissionTypeLevels", ""), "0|1");
  levels.SetValue("5", 1);
  levels.SetValue("0", 2);  // replacing keeps the entry's place
  EXPECT_EQ(store->GetString("MissionTypeLevels", ""), "0|2|5|1");

  StringDictionaryValue missions("MissionsData", '[', {});
  // The entry's value contains '|' itself, which is why this dictionary separates its pieces with
  // '['.
  missions.SetValue("0", "14|2|70|0");
  EXPECT_EQ(missions.GetValue("0"), "14|2|70|0");
  EXPECT_EQ(missions.GetValue("1"), std::nullopt);
  EXPECT_EQ(store->GetString("MissionsData", ""), "0[14|2|70|0");
}

TEST_F(ValuesTest, ADictionaryReplacedFromTextStoresItsOwnTextWrittenAnew) {
  IntDictionaryValue owned("CharacterPurchaseStates", '|', {{"0", 1}});
  // The second 0 overwrites the first, 5 -> x is dropped and 7 -> 1 stays. The result replaces the
  // former content and is stored in its cleaned form, not as the text came in.
  owned.SetUsingStringValue("0|1|0|2|5|x|7|1");
  EXPECT_EQ(owned.GetSavableString(), "0|2|7|1");
  EXPECT_EQ(store->GetString("CharacterPurchaseStates", ""), "0|2|7|1");
  EXPECT_TRUE(DevLog::Contains("1 entries with a value that is not a number dropped"));
}

TEST_F(ValuesTest, DamagedStoredTextKeepsThePairsThatParseAndIsNotRewrittenUntilAChange) {
  // The pairs are 0 -> 1, 7 -> oops and 3 -> 1, with 9 left alone at the end, so two entries
  // survive.
  store->SetString("CharacterPurchaseStates", "0|1|7|oops|3|1|9");
  IntDictionaryValue owned("CharacterPurchaseStates", '|', {{"0", 1}});
  EXPECT_EQ(owned.Value(), (IntDictionary{{"0", 1}, {"3", 1}}));
  EXPECT_EQ(store->GetString("CharacterPurchaseStates", ""), "0|1|7|oops|3|1|9");
  // The first change writes the dictionary as it was read, plus the new entry; the pieces that did
  // not parse are gone from the store from here on.
  owned.SetValue("4", 1);
  EXPECT_EQ(store->GetString("CharacterPurchaseStates", ""), "0|1|3|1|4|1");
}

TEST_F(ValuesTest, AnEntryHoldingTheSeparatorIsRefusedAndNothingIsWritten) {
  IntDictionaryValue owned("BoardPurchaseStates", '|', {{"0", 1}});
  // Written out, key "1|1" with value 1 would become 1|1|1 and read back as key 1 with a piece
  // left over. Keys and values holding the separator are therefore turned away before anything is
  // stored.
  owned.SetValue("1|1", 1);
  StringDictionaryValue missions("MissionsData", '[', {});
  missions.SetValue("0", "14[2");
  missions.SetValue("0[1", "14|2|70|0");
  EXPECT_EQ(owned.GetSavableString(), "0|1");
  EXPECT_TRUE(missions.Value().Empty());
  EXPECT_FALSE(store->HasKey("BoardPurchaseStates"));
  EXPECT_FALSE(store->HasKey("MissionsData"));
  EXPECT_TRUE(DevLog::Contains("saves: BoardPurchaseStates: entry \"1|1\""));
  EXPECT_TRUE(DevLog::Contains("saves: MissionsData: entry \"0\" -> \"14[2\""));
}

}  // namespace
}  // namespace gv
