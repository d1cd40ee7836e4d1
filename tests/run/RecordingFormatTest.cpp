/*
 * Checks that a run recording reads back exactly as it was written, that damaged or foreign bytes
 * are refused with a fitting reason, and that the byte compression restores its input. One
 * hand-built recording serves both format tests, which alter copies of its encoded bytes. The
 * compression test stands apart and builds its own data.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "run/replay/ByteCompression.h"
#include "run/replay/RecordingFormat.h"

namespace gv {
namespace {

/// A recording with every kind of input and argument, inputs repeating at a steady pace and
/// broken off, frames of two layouts and a cut-off last frame.
RunRecording EveryKindOfRecording() {
  RunRecording recording;
  // Uses the top bits of the 64-bit seed as well, so a seed cut to fewer bits would not read back
  // equal.
  recording.seed = 0xfedcba9876543210ULL;
  recording.savedValues = {{"UpgradeOllie", "3"}, {"SelectedCharacter", "7"}, {"Headstarts", "0"}};
  recording.dailyItemType = DailyChallengeItemType::Food4;
  recording.foodStillCounting = 6;
  recording.frames = {{16'666'667, 1, true, 300}, {33'333'334, 2, true, 4}, {0, 1, false, 1}};
  // Carried through all the inputs below: an entry that adds to it comes later, and one that uses
  // it as it stands falls on the same tick as the entry before. Ticks therefore do not go
  // backwards.
  uint32_t tick = 0;
  recording.inputs.push_back({tick, {RunInputKind::StartGame}});
  // Forty equal inputs two ticks apart, on ticks 2 to 80. This is the steady run that the size
  // check counts on.
  for (int i = 0; i < 40; ++i) recording.inputs.push_back({tick += 2, {RunInputKind::SteerNormalized, -1.0f}});
  recording.inputs.push_back({tick, {RunInputKind::Jump}});
  recording.inputs.push_back({tick += 1, {RunInputKind::Grab, 0.0f, false, 3}});
  // Another value of the same kind, followed seven ticks later by the old one, so neither the
  // value nor the pace may be assumed to continue.
  recording.inputs.push_back({tick, {RunInputKind::SteerNormalized, 0.25f}});
  recording.inputs.push_back({tick += 7, {RunInputKind::SteerNormalized, -1.0f}});
  recording.inputs.push_back({tick, {RunInputKind::CancelGrab}});
  recording.inputs.push_back({tick += 3, {RunInputKind::EnableHeadstart, 0.0f, true}});
  recording.inputs.push_back({tick, {RunInputKind::EnableScoreBooster, 0.0f, false}});
  recording.inputs.push_back({tick += 50, {RunInputKind::PauseGame}});
  recording.inputs.push_back({tick += 1, {RunInputKind::HoldReviveCountdown, 0.0f, true}});
  recording.inputs.push_back({tick, {RunInputKind::SetGameReviveTimer, 4.5f}});
  recording.inputs.push_back({tick += 1, {RunInputKind::ResumeGame}});
  recording.inputs.push_back({tick, {RunInputKind::ReviveGame}});
  recording.inputs.push_back({tick += 1, {RunInputKind::Steer, 123.0f}});
  recording.inputs.push_back({tick, {RunInputKind::SteerRail, -7.5f}});
  recording.inputs.push_back({tick, {RunInputKind::SteerRailNormalized, 0.5f}});
  recording.inputs.push_back({tick += 1, {RunInputKind::Drop}});
  recording.inputs.push_back({tick, {RunInputKind::Manual}});
  return recording;
}

TEST(RecordingFormatTest, EveryKindOfInputFramesAndSavedStateReadBackAsWritten) {
  const RunRecording recording = EveryKindOfRecording();
  const std::vector<uint8_t> bytes = RecordingFormat::Encode(recording);
  std::string error;
  const std::optional<RunRecording> read = RecordingFormat::Decode(bytes, error);
  ASSERT_TRUE(read) << error;
  // Compares whole recordings, so a field that is not written, or is read into the wrong place,
  // fails here.
  EXPECT_EQ(*read, recording);
  EXPECT_LT(bytes.size(), 200u) << "forty steady steering calls should fold into a few bytes";
}

// Every damaged, truncated or foreign file is refused with its reason, never read wrongly.
TEST(RecordingFormatTest, ForeignNewerCutShortAndDamagedFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = RecordingFormat::Encode(EveryKindOfRecording());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> newer = good;
  // Byte 4 is the version, right after the magic. The rest, checksum included, stays as it was,
  // yet the version has to be the reason given.
  newer[4] = RecordingFormat::kVersion + 1;
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x10u;
  std::vector<uint8_t> badChecksum = good;
  badChecksum.back() ^= 0x01u;
  // The expected reasons are parts of the messages. Five bytes have no room for a checksum and
  // count as cut short, while a file missing only its last nine is refused for its checksum. The
  // text naming format 1 has to change along with the version.
  const std::vector<Case> cases = {
      {"empty", {}, "not a run recording"},
      {"a text file", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a run recording"},
      {"a newer format", newer, "this game reads format 1"},
      {"magic and version alone", std::vector<uint8_t>(good.begin(), good.begin() + 5), "cut short"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 9), "checksum"},
      {"one bit flipped inside", flipped, "checksum"},
      {"the checksum changed", badChecksum, "checksum"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordingFormat::Decode(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ByteCompressionTest, PatternedAndNoisyBytesUnpackToThemselvesAndForgedBlocksAreRefused) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 generator(7);
  std::vector<uint8_t> patterned;
  // Repeats 0, 1, 2 with a random byte at every fiftieth place, 100 in all, which breaks the long
  // matches without hiding the pattern.
  for (int i = 0; i < 5000; ++i) patterned.push_back(static_cast<uint8_t>(i % 50 == 0 ? generator() : i % 3));
  std::vector<uint8_t> noise(3000);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(generator());
  for (const std::vector<uint8_t>& bytes : {patterned, noise, std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}}) {
    const std::vector<uint8_t> packed = ByteCompression::Compress(bytes);
    const std::optional<std::vector<uint8_t>> unpacked = ByteCompression::Decompress(packed, bytes.size());
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(*unpacked, bytes);
  }
  // Only the patterned bytes have to shrink; noise has nothing to fold and is held to the round
  // trip alone.
  EXPECT_LT(ByteCompression::Compress(patterned).size(), patterned.size() / 2);

  // A match reaching back before the start, a size that does not match, a block cut inside a match.
  EXPECT_FALSE(ByteCompression::Decompress(std::vector<uint8_t>{0x10, 'a', 0x05, 0x00}, 10));
  // Holds two plain bytes where three are asked for.
  EXPECT_FALSE(ByteCompression::Decompress(std::vector<uint8_t>{0x20, 'a', 'b'}, 3));
  EXPECT_FALSE(ByteCompression::Decompress(std::vector<uint8_t>{0x10, 'a', 0x01}, 5));
}

}  // namespace
}  // namespace gv
