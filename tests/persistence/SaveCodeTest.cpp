/*
 * Save codes are tested from the bottom up: the checksum, the base-32 text and the compressor
 * alone, then SaveCode, which turns a data string into a typeable code and back. Decoding answers
 * with either the data string or a problem with a detail text. The SaveCode tests take their data
 * from the shared GameData of a fresh engine, filled in by PlayedSave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/Crc32.h"
#include "persistence/Crockford32.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SaveCode.h"
#include "persistence/TextCompressor.h"
#include "tests/persistence/PersistenceFixture.h"

namespace gv {
namespace {

// Gives each test the game data of its own new engine, and a way to fill it with varied content.
class SaveCodeTest : public PersistenceTest {
 protected:
  /// A save after some weeks of play: coins, purchases, upgrades, missions and statistics.
  std::string PlayedSave() {
    // The changes run inside one batch, and the text is taken after the batch has ended.
    DB::BatchSave(game, [&] {
      game.NewUser.SetValue(false);
      game.CoinAmount.SetValue(48215);
      game.UpgradeOllie.SetValue(3);
      game.UpgradeShield.SetValue(5);
      game.CharacterPurchaseStates.SetValue("2", 1);
      game.CharacterPurchaseStates.SetValue("5", 1);
      game.BoardPurchaseStates.SetValue("3", 1);
      game.SelectedCharacter.SetValue("5");
      game.SelectedBoard.SetValue("3");
      game.MissionsData.SetValue("0", "4|2|15|0|250");
      game.MissionsData.SetValue("1", "7|1|3|1|500");
      game.MissionTypeLevels.SetValue("4", 2);
      game.CurrentDailyChallengeStartTime.SetValue("5249075863426355200");
      game.CurrentDailyChallengeItemType.SetValue(2);
      game.StatTotalScore.SetValue(1836402);
      game.HighScore.SetValue(92714);
      game.GamesPlayed.SetValue(311);
    });
    return game.GetDataString();
  }

  // Base classes are constructed before members, so the engine built by PersistenceTest already
  // exists when this reference is bound.
  GameData& game = *GameData::Shared();
};

TEST(Crc32Test, MatchesTheCheckValueOfZipAndPng) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(std::vector<uint8_t>(check.begin(), check.end())), 0xCBF43926U);
  EXPECT_EQ(Crc32({}), 0U);
}

// The 16 bits of FF 00 split into 11111, 11100, 00000 and 0, the last filled up with four zero
// bits: 31, 28, 0, 0, written ZW00. Lengths 0 to 23 cover each way the bytes can fall on the 5-bit
// groups.
TEST(Crockford32Test, RoundTripsEveryLengthAndReadsWhatPeopleType) {
  std::vector<uint8_t> bytes;
  for (int length = 0; length < 24; ++length) {
    const std::string text = Crockford32::Encode(bytes);
    EXPECT_EQ(Crockford32::Decode(text), bytes) << text;
    // The byte is added after the check, so the first round tests empty input. The cast wraps:
    // length 1 gives 288, stored as 32.
    bytes.push_back(static_cast<uint8_t>(length * 37 + 251));
  }
  EXPECT_EQ(Crockford32::Encode({0xFF, 0x00}), "ZW00");
  EXPECT_EQ(Crockford32::Decode("zwoo"), (std::vector<uint8_t>{0xFF, 0x00}));
  EXPECT_EQ(Crockford32::Decode("1I1L"), Crockford32::Decode("1111"));
  // Filling bits must be zero. ZW01 sets one of its four; the five characters of ZW001 hold 25
  // bits, three bytes and one filling bit, which the final 1 sets.
  for (const char* refused : {"ZW0U", "ZW0!", "ZW001", "ZW01"}) {
    EXPECT_EQ(Crockford32::Decode(refused), std::nullopt) << refused << ": bad character, length or padding";
  }
}

TEST(TextCompressorTest, RoundTripsAndRefusesTokensThatDoNotMakeTheText) {
  const std::string dictionary = "Coins:0:Gems:0:";
  for (const std::string& text : {std::string(), std::string("Coins:0:Gems:0:"), std::string(1000, 'a'),
                                 std::string("Gems:12:Coins:7:Coins:7:Coins:7:xyz")}) {
    const std::vector<uint8_t> tokens = TextCompressor::Compress(text, dictionary);
    // The caller supplies the length of the text, and the same dictionary must serve both
    // directions.
    EXPECT_EQ(TextCompressor::Decompress(tokens, dictionary, text.size()), text);
  }
  // The dictionary holds no letter a, so the run can shrink only by copying from text already
  // produced.
  EXPECT_LT(TextCompressor::Compress(std::string(1000, 'a'), dictionary).size(), 40U);

  struct Case {
    std::vector<uint8_t> tokens;
    size_t length;
    const char* why;
  };
  const Case cases[] = {
      {{0x02, 'a', 'b'}, 3, "a literal run cut short"},
      {{0x00, 'a'}, 2, "fewer bytes than the length"},
      {{0x01, 'a', 'b'}, 1, "more bytes than the length"},
      {{0x80, 0x00}, 3, "a copy from distance 0"},
      {{0x80, 60}, 3, "a copy from before the dictionary"},
      {{0x80, 0x85}, 3, "a distance cut short"},
      {{0x00, 'a', 0xFF, 0x05, 0x01}, 100, "a long copy longer than the length"},
  };
  // The dictionary here has 8 characters and nothing has been written before the copy, so a
  // distance of 60 reaches back past its start. The length passed in is binding both ways: too few
  // bytes are refused just as too many are.
  for (const Case& c : cases) EXPECT_EQ(TextCompressor::Decompress(c.tokens, "Coins:0:", c.length), std::nullopt) << c.why;
}

TEST_F(SaveCodeTest, RealSavesRoundTripAndAreCompact) {
  // Taken before PlayedSave, which changes the same game data.
  const std::string fresh = game.GetDataString();
  const std::string played = PlayedSave();
  for (const std::string& save : {fresh, played}) {
    const std::string code = SaveCode::Encode(save);
    EXPECT_TRUE(code.starts_with("GV1-")) << code;
    const SaveCodeReading reading = SaveCode::Decode(code, game);
    EXPECT_EQ(reading.dataString, save) << reading.detail;
    EXPECT_EQ(reading.problem, SaveCodeProblem::None);
  }
  // The values a data set gained after the compression dictionary was frozen cost their own
  // bytes; the rest is a few copies of it.
  EXPECT_LT(SaveCode::Encode(fresh).size() * 10, fresh.size()) << SaveCode::Encode(fresh);
  // A played save must shrink to less than a third of its text; the fresh one above to less than a
  // tenth.
  EXPECT_LT(SaveCode::Encode(played).size() * 3, played.size()) << SaveCode::Encode(played);
}

TEST_F(SaveCodeTest, ACodeReadsAsTypedInLowerCaseWithBlanksAndLookAlikeLetters) {
  const std::string save = PlayedSave();
  const std::string code = SaveCode::Encode(save);
  // The first three characters, GV1, stay as they are; only the part behind them is retyped.
  std::string typed = code.substr(0, 3);
  for (const char c : code.substr(3)) {
    if (c == '-') {
      typed += "  \n";
    } else {
      // A 0 becomes the letter o and a 1 the letter l, which the decoder has to read as the digits
      // again. Other characters go to lower case.
      typed.push_back(c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c)));
    }
  }
  EXPECT_EQ(SaveCode::Decode(typed, game).dataString, save) << typed;
}

TEST_F(SaveCodeTest, EveryMistypedCharacterIsRefused) {
  const std::string code = SaveCode::Encode(PlayedSave());
  // Starts behind the tag and its dash, because a change in the tag gives a different problem,
  // such as Foreign or OtherFormat.
  for (size_t at = SaveCode::kTag.size() + 1; at < code.size(); ++at) {
    if (code[at] == '-') continue;
    for (const char typo : {'0', 'Q', 'Z'}) {
      // A replacement of equal value would leave the code's meaning unchanged, and it would
      // rightly decode.
      if (Crockford32::ValueOf(typo) == Crockford32::ValueOf(code[at])) continue;
      std::string changed = code;
      changed[at] = typo;
      const SaveCodeReading reading = SaveCode::Decode(changed, game);
      // Stops at the first miss, since one fault could otherwise report for each character and
      // typo.
      ASSERT_EQ(reading.problem, SaveCodeProblem::Damaged) << "character " << at << " as " << typo;
      EXPECT_FALSE(reading.dataString.has_value());
    }
  }
}

TEST_F(SaveCodeTest, CutShortEmptyForeignAndOtherFormatCodesAreRefusedWithTheirReason) {
  const std::string code = SaveCode::Encode(PlayedSave());
  // The shortest text tried is the tag with its dash and nothing behind it, the longest lacks just
  // the last character.
  for (size_t length = SaveCode::kTag.size() + 1; length < code.size(); ++length) {
    EXPECT_EQ(SaveCode::Decode(code.substr(0, length), game).problem, SaveCodeProblem::Damaged) << length;
  }
  struct Case {
    std::string code;
    SaveCodeProblem problem;
  };
  // Dashes and blanks carry no content: alone they count as empty, and one more dash at the end
  // does no harm, while one more 0 does. "GV" is a beginning of the tag and so counts as damaged,
  // not foreign.
  const Case cases[] = {
      {"", SaveCodeProblem::Empty},
      {" - \n", SaveCodeProblem::Empty},
      {"XY" + code.substr(2), SaveCodeProblem::Foreign},
      {"https://example.com/", SaveCodeProblem::Foreign},
      {"GV", SaveCodeProblem::Damaged},
      {"GV2" + code.substr(3), SaveCodeProblem::OtherFormat},
      {"GV0" + code.substr(3), SaveCodeProblem::OtherFormat},
      {code + "-", SaveCodeProblem::None},
      {code + "0", SaveCodeProblem::Damaged},
  };
  for (const Case& c : cases) {
    const SaveCodeReading reading = SaveCode::Decode(c.code, game);
    EXPECT_EQ(reading.problem, c.problem) << c.code << ": " << reading.detail;
    EXPECT_EQ(reading.dataString.has_value(), c.problem == SaveCodeProblem::None);
    if (c.problem != SaveCodeProblem::None) {
      EXPECT_FALSE(reading.detail.empty());
    }
  }
}

TEST_F(SaveCodeTest, HugeTextIsRefusedAtOnceAndAHugeSaveStillRoundTrips) {
  // This text does not begin with the tag either, yet the answer is TooLarge, so the length is
  // judged first.
  EXPECT_EQ(SaveCode::Decode(std::string(SaveCode::kLongestCodeText + 1, 'G'), game).problem, SaveCodeProblem::TooLarge);

  // A data string far beyond any real save (a long mission list), near the cloud copy's limit.
  std::string huge = "_V_:1:";
  // The multiplication scatters the values so that the text does not collapse into a few copies; i
  // = 13 gives "Key13:2944:". Some 41,000 entries are needed, and the product stays well inside
  // the int range.
  for (int i = 0; huge.size() < 600000; ++i) huge += "Key" + std::to_string(i) + ":" + std::to_string(i * 7919 % 100003) + ":";
  const std::string code = SaveCode::Encode(huge);
  EXPECT_EQ(SaveCode::Decode(code, game).dataString, huge);
}

// Encode takes text without judging it, so these codes are intact and the refusal comes from their
// content: a newer version, no version, version 0, no closing separator, a control character.
TEST_F(SaveCodeTest, ACodeOfANewerDataVersionOrOfNoSaveIsRefused) {
  EXPECT_EQ(SaveCode::Decode(SaveCode::Encode("_V_:2:Coins:5:_T_:0:"), game).problem, SaveCodeProblem::NewerData);
  for (const char* notASave : {"hello", "_V_:0:Coins:5:", "_V_:1:Coins:5", "_V_:1:Coins:\x01:"}) {
    EXPECT_EQ(SaveCode::Decode(SaveCode::Encode(notASave), game).problem, SaveCodeProblem::NotSaveData) << notASave;
  }
}

}  // namespace
}  // namespace gv
