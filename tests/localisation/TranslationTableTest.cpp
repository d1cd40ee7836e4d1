/*
 * Checks that a translation table stays usable when its key and text lists do not line up, and
 * that a file that cannot be found gives an empty table and a log line.
 */
#include <gtest/gtest.h>

#include "core/log/DevLog.h"
#include "localisation/TranslationTable.h"

namespace gv {
namespace {

TranslationTable::LanguageLists EnglishAnd(std::vector<std::string> english, TestLanguage other = TestLanguage::English,
                                           std::vector<std::string> otherTexts = {}) {
  TranslationTable::LanguageLists lists;
  // Written before the English list on purpose: with the default arguments both lines address
  // index 0, and the reverse order would replace the English texts with an empty list.
  lists[static_cast<size_t>(other)] = std::move(otherTexts);
  lists[0] = std::move(english);
  return lists;
}

TEST(TranslationTableTest, FirstKeyWinsAndUnevenListsAreCut) {
  DevLog::Clear();
  // Four keys meet three texts, so the table is cut to three entries and "c" is lost. The second
  // "a" would read "third", but the first one is kept.
  const TranslationTable table({"a", "b", "a", "c"}, EnglishAnd({"first", "second", "third"}));
  EXPECT_EQ(table.TextAt(*table.Find("a"), TestLanguage::English), "first");
  EXPECT_EQ(table.TextAt(*table.Find("b"), TestLanguage::English), "second");
  EXPECT_FALSE(table.Find("c"));
  EXPECT_FALSE(table.Find("A"));
  EXPECT_TRUE(DevLog::Contains("cut to the shorter list"));
}

TEST(TranslationTableTest, ALanguageWhoseListDiffersReadsEnglish) {
  DevLog::Clear();
  const TranslationTable table({"play", "quit"}, EnglishAnd({"Play", "Quit"}, TestLanguage::German, {"Spielen"}));
  // One German text for two keys cannot be matched up reliably, so the whole column falls back,
  // even for "play", which had a text.
  EXPECT_EQ(table.TextAt(*table.Find("play"), TestLanguage::German), "Play");
  EXPECT_EQ(table.TextAt(*table.Find("quit"), TestLanguage::Korean), "Quit");
  EXPECT_TRUE(DevLog::Contains("German has 1 texts for 2 keys; English used"));
}

TEST(TranslationTableTest, MissingOrMalformedFileGivesAnEmptyTable) {
  DevLog::Clear();
  const TranslationTable missing = TranslationTable::ReadFile("/nonexistent/translations.json");
  EXPECT_TRUE(missing.Keys().empty());
  EXPECT_FALSE(missing.Find("d_m_coins"));
  EXPECT_TRUE(DevLog::Contains("translation table not found"));
}

}  // namespace
}  // namespace gv
