/*
 * Checks how small fields are packed into one 64-bit number by bit offset, and how CheckSize
 * reports a layout whose fields do not lie end to end. A layout adds its fields first, then either
 * packs their values with GetulongValue or fills them with LoadValue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/DevLog.h"
#include "persistence/ByteCollection.h"
#include "persistence/ByteType.h"
#include "persistence/LeaderboardScore.h"
#include "persistence/UInt16Type.h"
#include "persistence/UInt32Type.h"

namespace gv {
namespace {

// A byte, a 16-bit and a 32-bit field end to end: bits 0-7, 8-23 and 24-55.
struct TagLayout : ByteCollection {
  ByteType& world = Add<ByteType>(0);
  UInt16Type& skater = Add<UInt16Type>(8);
  UInt32Type& seconds = Add<UInt32Type>(24);
};

TEST(ByteCollectionTest, AnEndToEndLayoutPacksAndUnpacksEveryFieldWhole) {
  DevLog::Clear();
  TagLayout written;
  written.CheckSize();
  EXPECT_EQ(DevLog::Count(), 0u);
  written.world.value = 0xAB;
  written.skater.value = 0x1234;
  written.seconds.value = 0xDEADBEEF;
  // From the top: an unused byte 00, then DEADBEEF from bit 24, 1234 from bit 8 and AB from bit 0.
  EXPECT_EQ(written.GetulongValue(), 0x00DEADBEEF1234ABull);

  TagLayout read;
  // The top byte is set although no field covers bits 56-63; it must not leak into seconds.
  read.LoadValue(0xFF00'0000'0000'0000ull | written.GetulongValue());
  EXPECT_EQ(read.world.value, 0xAB);
  EXPECT_EQ(read.skater.value, 0x1234) << "a 16-bit field keeps both bytes";
  EXPECT_EQ(read.seconds.value, 0xDEADBEEFu);
  EXPECT_EQ(read.skater.Size(), 16);
  EXPECT_EQ(read.skater.Type(), ByteFormatType::UInt16);
  EXPECT_EQ(read.seconds.Type(), ByteFormatType::UInt32);
}

TEST(ByteCollectionTest, CheckSizeReportsOverlapsGapsAndOverflowField) {
  enum Kind { B, U16, U32 };
  struct Case {
    const char* name;
    std::vector<std::pair<Kind, int>> fields;  // kind, offset
    std::vector<std::string> reports;
  };
  // Each field is measured against the end of the accepted ones. After an overlap: the byte ends
  // at 8, the field at 4 is reported, and the one at 8 still fits. After an overflow: 48 + 32
  // passes 64, the end stays at 48, and the last 16 bits fill the number exactly.
  const Case cases[] = {
      {"end to end", {{B, 0}, {U16, 8}, {U32, 24}}, {}},
      {"overlap", {{B, 0}, {B, 4}}, {"Invalid Byte Groups"}},
      {"gap", {{B, 0}, {B, 16}}, {"Unused bytes by Byte Groups"}},
      {"gap before the first", {{U16, 8}}, {"Unused bytes by Byte Groups"}},
      {"exactly 64 bits", {{U32, 0}, {U32, 32}}, {}},
      {"past bit 64", {{U32, 0}, {U32, 32}, {B, 64}}, {"Overflow in Byte Groups"}},
      // A reported field does not move the end, so the next field is measured from before it.
      {"after an overlap", {{B, 0}, {U16, 4}, {U16, 8}}, {"Invalid Byte Groups"}},
      {"after an overflow", {{U32, 0}, {U16, 32}, {U32, 48}, {U16, 48}}, {"Overflow in Byte Groups"}},
      {"negative offset", {{B, -8}}, {"Invalid Byte Groups"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteCollection layout;
    for (const auto& [kind, offset] : c.fields) {
      if (kind == B) layout.Add<ByteType>(offset);
      if (kind == U16) layout.Add<UInt16Type>(offset);
      if (kind == U32) layout.Add<UInt32Type>(offset);
    }
    // Cleared after the fields are added, so the comparison sees the lines of CheckSize alone.
    DevLog::Clear();
    layout.CheckSize();
    EXPECT_EQ(DevLog::Lines(), c.reports);
  }
}

TEST(ByteCollectionTest, FieldsReachingPastTheNumberKeepOnlyTheBitsThatFit) {
  ByteCollection layout;
  // Four of the eight bits fit at offset 60, so 0xFF packs as 0xF in the top digit and loads back
  // as 0x0F. Fields at 64 and -1 add nothing; shifting a 64-bit number by such amounts is
  // undefined in C++, so they need handling of their own.
  ByteType& top = layout.Add<ByteType>(60);
  ByteType& outside = layout.Add<ByteType>(64);
  ByteType& negative = layout.Add<ByteType>(-1);
  top.value = 0xFF;
  outside.value = 0xFF;
  negative.value = 0xFF;
  EXPECT_EQ(layout.GetulongValue(), 0xF000'0000'0000'0000ull);
  layout.LoadValue(~0ull);
  EXPECT_EQ(top.value, 0x0F);
  EXPECT_EQ(outside.value, 0);
  EXPECT_EQ(negative.value, 0);
}

TEST(ByteCollectionTest, AScoreUnpacksItsContextIntoANewLayout) {
  // Read from the low end, the context is 07, then BEEF, then 0E10, which is 3600 seconds.
  const LeaderboardScore score{"player-7", 3, "12,340", 0x0000'0E10'BEEF'07ull};
  const TagLayout tag = score.GetContext<TagLayout>();
  EXPECT_EQ(tag.world.value, 0x07);
  EXPECT_EQ(tag.skater.value, 0xBEEF);
  EXPECT_EQ(tag.seconds.value, 3600u);
  EXPECT_EQ(tag.GetulongValue(), score.context);
}

}  // namespace
}  // namespace gv
