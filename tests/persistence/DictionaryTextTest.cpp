/*
 * These tests pin the one-line text form of dictionaries, in which keys and values alternate
 * between separators, in both directions: writing, then reading back intact and damaged text. The
 * reader keeps the pairs that parse and reports the rest through DevLog, whose state is shared, so
 * a test clears it before the read whose log it checks.
 */
#include <gtest/gtest.h>

#include "core/log/DevLog.h"
#include "persistence/DictionaryText.h"

namespace gv {
namespace {

TEST(DictionaryTextTest, WritesEntriesInInsertionOrderAndEmptyAsEmptyMarker) {
  EXPECT_EQ(IntDictionaryToString({{"0", 1}, {"5", 1}}, '|'), "0|1|5|1");
  EXPECT_EQ(IntDictionaryToString({{"9", -3}, {"1", 0}}, '|'), "9|-3|1|0");
  EXPECT_EQ(IntDictionaryToString({}, '|'), "[Empty]");
  EXPECT_EQ(StringDictionaryToString({{"0", "14|2|70|0"}, {"1", "3|1|5|0"}}, '['), "0[14|2|70|0[1[3|1|5|0");
  EXPECT_EQ(StringDictionaryToString({}, '['), "[Empty]");
}

TEST(DictionaryTextTest, ReadsPairsKeepsWhatParsesAndLogsOnlyDamagedText) {
  // In "0|1|5|x" the pair 5 -> x is dropped and logged, while 0 -> 1 stays. A text that is one
  // piece without a separator, such as "x", reads as empty and logs nothing.
  struct Case {
    const char* text;
    IntDictionary expected;
    bool logged;
  };
  const Case cases[] = {
      {"0|1|5|1", {{"0", 1}, {"5", 1}}, false},
      {"[Empty]", {}, false},
      {"x", {}, false},
      {"", {}, false},
      {"a|1|b|2|a|3", {{"a", 3}, {"b", 2}}, false},  // a key seen again keeps its place, takes the later value
      {"|5", {{"", 5}}, false},                      // empty pieces are kept
      {"0|1|5|x", {{"0", 1}}, true},
      {"0|1|5", {{"0", 1}}, true},
      {"0|1|big|2147483648|3|4", {{"0", 1}, {"3", 4}}, true},
      {"a||b|2", {{"b", 2}}, true},
      {"0|1|2|\xFF", {{"0", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DevLog::Clear();
    EXPECT_EQ(StringToIntDictionary(c.text, '|'), c.expected);
    EXPECT_EQ(DevLog::Count() > 0, c.logged);
  }
}

TEST(DictionaryTextTest, TextDictionariesKeepEveryPieceAsTextAndDropALoneLastPiece) {
  EXPECT_EQ(StringToStringDictionary("0[14|2|70|0[1[3|1|5|0", '['),
            (StringDictionary{{"0", "14|2|70|0"}, {"1", "3|1|5|0"}}));
  // The pieces are a, "", b and "", an even number, so both keys get an empty value and no piece
  // is left over.
  EXPECT_EQ(StringToStringDictionary("a[[b[", '['), (StringDictionary{{"a", ""}, {"b", ""}}));
  DevLog::Clear();
  EXPECT_EQ(StringToStringDictionary("a[b[c", '['), (StringDictionary{{"a", "b"}}));
  EXPECT_TRUE(DevLog::Contains("lone last piece \"c\""));
}

TEST(DictionaryTextTest, MegabytesOfDamagedTextGiveOneLogLine) {
  std::string text;
  // Even numbers get the value 1 and odd ones "no", so half of the 200,000 entries parse. The
  // final "tail" has no partner.
  for (int i = 0; i < 200'000; ++i) text += std::to_string(i) + (i % 2 == 0 ? "|1|" : "|no|");
  text += "tail";
  DevLog::Clear();
  const IntDictionary read = StringToIntDictionary(text, '|');
  EXPECT_EQ(read.Size(), 100'000u);
  EXPECT_EQ(*read.Find("199998"), 1);
  EXPECT_EQ(read.Find("199999"), nullptr);
  EXPECT_EQ(DevLog::Count(), 2u);  // the dropped entries, the lone last piece
  EXPECT_TRUE(DevLog::Contains("100000 entries with a value that is not a number dropped (first: \"no\")"));
}

}  // namespace
}  // namespace gv
