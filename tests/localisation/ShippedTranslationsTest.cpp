/*
 * Checks the shipped translation table against everything that depends on it: the languages among
 * themselves, the keys named by code and templates, and the characters the game font can draw. The
 * fixture loads the table afresh for each test through the engine's data path. Small helpers
 * extract placeholders, spot words of mixed script and gather label keys from nested JSON.
 * Failures are mostly reported with EXPECT, so one run lists many bad entries at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "core/engine/Engine.h"
#include "core/graphics/FontAtlas.h"
#include "core/log/DevLog.h"
#include "localisation/TranslationController.h"
#include "progression/Mission.h"

namespace gv {
namespace {

/// The table the game ships, read as the game reads it.
class ShippedTranslationsTest : public ::testing::Test {
 protected:
  // The log is cleared after the engine is built and just before reading, so any line found later
  // comes from loading the table.
  ShippedTranslationsTest() {
    DevLog::Clear();
    table = TranslationTable::ReadFile(engine.Templates().ResolveDataPath(TranslationController::kDefaultTableFile));
  }

  Engine engine;
  TranslationTable table;
};

// Returns a set, so order and repetition do not count: "{1} x {0} {0}" and "{0} {1}" give the same
// result. A translation may therefore rearrange or repeat its placeholders.
std::set<std::string> PlaceholdersOf(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// The range check comes before isalpha, which is defined only for values that fit an unsigned
// char. The second range takes in the accented Latin letters.
bool IsLatinLetter(uint32_t code) { return (code < 0x80 && std::isalpha(static_cast<int>(code))) || (code >= 0xC0 && code < 0x250); }
bool IsCyrillic(uint32_t code) { return code >= 0x400 && code < 0x530; }

/// True when a word holds Latin and Cyrillic letters both (a look-alike typed by mistake).
bool MixesScripts(const std::string& text) {
  bool latin = false, cyrillic = false;
  for (uint32_t code : FontAtlas::DecodeUtf8(text)) {
    // Only a space starts a new word. A hyphenated word with a Latin and a Cyrillic half therefore
    // still counts as mixed.
    if (code == ' ') latin = cyrillic = false;
    latin = latin || IsLatinLetter(code);
    cyrillic = cyrillic || IsCyrillic(code);
    if (latin && cyrillic) return true;
  }
  return false;
}

TEST_F(ShippedTranslationsTest, EveryLanguageHasItsOwnTextForEveryKey) {
  // Stops here if the table failed to load, since the loops below would pass on an empty one.
  ASSERT_GT(table.Keys().size(), 100u);
  // The message is built only on failure, when the log holds at least one line, so front() is
  // valid.
  EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines().front();
  const std::set<std::string> distinct(table.Keys().begin(), table.Keys().end());
  EXPECT_EQ(distinct.size(), table.Keys().size()) << "a key is listed twice";
  for (size_t column = 0; column < kLanguageCount; ++column) {
    const auto language = static_cast<TestLanguage>(column);
    const std::vector<std::string>& texts = table.Languages()[column];
    // Equal sizes make index i valid for the keys as well. English is column 0 and is checked
    // first, so later columns can index it too.
    ASSERT_EQ(texts.size(), table.Keys().size()) << LanguageName(language);
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string& english = table.Languages()[0][i];
      EXPECT_FALSE(texts[i].empty()) << LanguageName(language) << " " << table.Keys()[i];
      EXPECT_EQ(PlaceholdersOf(texts[i]), PlaceholdersOf(english)) << LanguageName(language) << " " << table.Keys()[i];
      EXPECT_FALSE(MixesScripts(texts[i])) << LanguageName(language) << " " << texts[i];
    }
  }
}

/// Every "key" of a LocalizedText under the folder.
void CollectLabelKeys(const nlohmann::json& value, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_object()) {
    const auto type = value.find("type");
    const auto key = value.find("key");
    // The string check guards the get below, which throws on any other type.
    if (type != value.end() && *type == "LocalizedText" && key != value.end() && key->is_string()) {
      out.emplace_back(file, key->get<std::string>());
    }
  }
  // Goes on into arrays and objects alike, including a label that was just recorded, so components
  // of deeply nested children are found.
  if (value.is_structured()) {
    for (const auto& item : value) CollectLabelKeys(item, file, out);
  }
}

TEST_F(ShippedTranslationsTest, EveryKeyTheGameNamesIsInTheTable) {
  std::vector<std::pair<std::string, std::string>> named;
  // Casts each number below the count, so a mission type added before the count is covered without
  // a change here.
  for (int value = 0; value < MISSION_TYPE_COUNT; ++value) {
    named.emplace_back("missions", std::string(Mission::DescriptionKey(static_cast<MissionType>(value))));
  }
  // Keys used directly in code cannot be discovered, so a new one has to be added to this list to
  // be checked.
  for (const char* key : {"n_daily_title", "n_daily_text", "hud_headstart", "hud_score_booster", "dc_time_left",
                          "dc_challenge_over", "ui_free", "upgrade_max", "leaderboard_title",
                          "leaderboard_combo_title"}) {
    named.emplace_back("code", key);
  }
  const std::filesystem::path templates = engine.Templates().ResolveDataPath("templates");
  size_t labels = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(templates)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions off, malformed JSON gives a discarded value, which adds no labels and does
    // not end the test.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    const size_t before = named.size();
    CollectLabelKeys(document, entry.path().filename().string(), named);
    labels += named.size() - before;
  }
  // Guards against a pass that merely means the search found nothing to check.
  EXPECT_GT(labels, 0u) << "no LocalizedText found under " << templates;
  for (const auto& [where, key] : named) EXPECT_TRUE(table.Find(key)) << where << ": " << key;
}

TEST_F(ShippedTranslationsTest, TheGameFontsDrawEveryCharacterOfTheTable) {
  FontAtlas font;
  ASSERT_TRUE(font.Load());
  for (size_t column = 0; column < kLanguageCount; ++column) {
    for (const std::string& text : table.Languages()[column]) {
      for (uint32_t code : FontAtlas::DecodeUtf8(text)) {
        // A space draws nothing, so the font need not cover it.
        if (code == ' ') continue;
        EXPECT_TRUE(font.Covers(code)) << LanguageName(static_cast<TestLanguage>(column)) << " U+" << std::hex << code
                                       << " in " << text;
      }
    }
  }
}

}  // namespace
}  // namespace gv
