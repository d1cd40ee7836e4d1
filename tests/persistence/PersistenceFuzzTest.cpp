/*
 * Hostile and random texts are pushed through FuzzPersistenceInput, which holds the checks itself;
 * the tests here only make the input. It comes from four sources: random token strings, kept
 * seeds, a full data string with one piece swapped, and a save code with a few characters altered.
 * The generators have fixed seeds, so a failing input comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "persistence/SaveCode.h"
#include "persistence/fuzz/FuzzPersistenceInput.h"
#include "tests/support/KeptFuzzSeeds.h"

namespace gv {
namespace {

// Pieces that make the readers take their interesting turns: separators, keys of both data sets,
// numbers at the edges of the int range, the empty marker and bytes the game never writes.
const std::vector<std::string> kTokens = {
    ":", "|", "[", "::", "||", "_V_", "_T_", "1", "0", "-1", "2147483647", "2147483648", "-2147483649",
    "99999999999999999999", "007", "+1", "1e3", "Coins", "NewUser", "CharacterPurchaseStates", "MissionsData",
    "SelectedCharacter", "MissionTypeLevels", "Sound", "SkipICloudVersion", "[Empty]", "None", "x", "",
    std::string("\0", 1), "\xFF", "\xC3\xA9", "\x80", " ", "\n", "14|2|70|0",
};

// Builds a text of 0 to 40 pieces; about one in ten is a raw byte and the others are tokens.
// Changing the order or number of draws changes the texts a given seed yields.
std::string RandomInput(std::mt19937& generator) {
  std::uniform_int_distribution<int> length(0, 40);
  // The upper bound of this distribution is inclusive, hence the size minus one.
  std::uniform_int_distribution<size_t> token(0, kTokens.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> rawByteChance(0, 9);
  std::string text;
  for (int i = length(generator); i > 0; --i) {
    if (rawByteChance(generator) == 0) {
      text.push_back(static_cast<char>(byte(generator)));
    } else {
      text += kTokens[token(generator)];
    }
  }
  return text;
}

// The same target the libFuzzer driver runs, on seeded input so every run checks the same texts.
TEST(PersistenceFuzzTest, SeededRandomTextsKeepEveryReaderSound) {
  std::mt19937 generator(20260101);
  for (int i = 0; i < 3000; ++i) {
    const std::string input = RandomInput(generator);
    FuzzPersistenceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(PersistenceFuzzTest, TheKeptInputsOfTheLongRunsKeepEveryReaderSound) {
  const std::vector<std::string> seeds = testing::KeptFuzzSeeds("persistence");
  // An empty seed list would let the loop below pass without checking anything.
  ASSERT_FALSE(seeds.empty());
  for (const std::string& input : seeds) {
    FuzzPersistenceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(PersistenceFuzzTest, FullDataStringsWithOnePieceChangedKeepEveryReaderSound) {
  const std::string base =
      "_V_:1:NewUser:0:Coins:1500:CharacterPurchaseStates:0|1|3|1:SelectedCharacter:3:MissionsData:"
      "0[14|2|70|0[1[3|1|5|0:MissionTypeLevels:14|2:Sound:0:_T_:3725:";
  std::mt19937 generator(7);
  std::uniform_int_distribution<size_t> position(0, base.size() - 1);
  std::uniform_int_distribution<size_t> token(0, kTokens.size() - 1);
  for (int i = 0; i < 1000; ++i) {
    // Each round starts from the whole base again, so the position drawn stays in range and
    // changes do not pile up.
    std::string input = base;
    // One character gives way to a token: the empty token deletes it, and a separator in place of
    // a digit shifts the pieces that follow.
    input.replace(position(generator), 1, kTokens[token(generator)]);
    FuzzPersistenceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(PersistenceFuzzTest, SaveCodesWithCharactersChangedLostOrAddedKeepEveryReaderSound) {
  const std::string code = SaveCode::Encode(
      "_V_:1:NewUser:0:Coins:1500:CharacterPurchaseStates:0|1|3|1:SelectedCharacter:3:_T_:3725:");
  const std::vector<std::string> pieces = {"0", "Z", "-", "", " ", "GV1", "O", "u", "\xFF", "00000"};
  std::mt19937 generator(26);
  std::uniform_int_distribution<size_t> position(0, code.size() - 1);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> changes(1, 3);
  for (int i = 0; i < 1000; ++i) {
    std::string input = code;
    // Earlier changes in the same round may have shortened the input, while positions are drawn
    // for the full code. The clamp matters because replace throws when the position lies past the
    // end; at exactly the end it appends.
    for (int n = changes(generator); n > 0; --n) input.replace(std::min(position(generator), input.size()), 1, pieces[piece(generator)]);
    FuzzPersistenceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

}  // namespace
}  // namespace gv
