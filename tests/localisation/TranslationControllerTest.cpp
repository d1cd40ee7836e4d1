/*
 * Checks how a text key becomes a string: which language column is read, what an unknown key
 * answers, and how labels in a scene are filled. The first three tests ask the fixture's own
 * controller, which stands outside the scene and knows one key. The last two leave it aside and go
 * through the scene or a Mission, so their strings have to come from the shipped table. DevLog is
 * shared state, which the fixture clears so that a test can count the lines it causes itself.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/templates/ComponentRegistry.h"
#include "core/ui/RegisterUiComponents.h"
#include "localisation/LocalizedText.h"
#include "localisation/TranslationController.h"
#include "progression/Mission.h"

namespace gv {
namespace {

// The loops below run over this list, so a language added to the enum but not here would go
// untested without a failure.
constexpr TestLanguage kAll[] = {TestLanguage::English, TestLanguage::French,     TestLanguage::German,
                                 TestLanguage::Italian, TestLanguage::Portuguese, TestLanguage::Spanish,
                                 TestLanguage::Russian, TestLanguage::Korean};

/// A fresh game whose controller holds one key, "play", with a text of its own in each language.
class TranslationControllerTest : public ::testing::Test {
 protected:
  TranslationControllerTest() {
    RegisterUiComponents(engine.Registry());
    RegisterLocalisationComponents(engine.Registry());
    // One inner list per language, in the order of kAll: the seventh list is Russian and holds
    // "Играть".
    TranslationTable::LanguageLists lists{{{"Play"}, {"Jouer"}, {"Spielen"}, {"Gioca"}, {"Jogar"}, {"Jugar"},
                                           {"Играть"}, {"플레이"}}};
    controller.SetTable(TranslationTable({"play"}, lists));
    // Comes last, so that lines logged during the set-up cannot upset the tests that expect an
    // empty log.
    DevLog::Clear();
  }

  Engine engine;
  TranslationController controller;
};

TEST_F(TranslationControllerTest, TheDeviceLanguagePicksTheColumnUnlessTestModeNamesOne) {
  struct Case {
    const char* device;
    bool testMode;
    TestLanguage testLanguage;
    const char* expected;
  } cases[] = {
      {"French", false, TestLanguage::Korean, "Jouer"},   // the test language waits for test mode
      {"Korean", false, TestLanguage::English, "플레이"},
      {"Russian", false, TestLanguage::English, "Играть"},
      {"Japanese", false, TestLanguage::English, "Play"},  // any other language reads English
      {"", false, TestLanguage::English, "Play"},
      {"german", false, TestLanguage::English, "Play"},    // names are exact
      {"German", true, TestLanguage::Korean, "플레이"},
      {"Japanese", true, TestLanguage::Spanish, "Jugar"},
  };
  for (const Case& c : cases) {
    engine.GetDevice().SetSystemLanguage(c.device);
    controller.testMode = c.testMode;
    controller.testLanguage = c.testLanguage;
    EXPECT_EQ(controller.GetString("play"), c.expected) << c.device << " " << c.testMode;
  }
  // Round trip: a language's name has to lead back to the same language, or a device reporting
  // that name would read another column.
  for (TestLanguage language : kAll) {
    EXPECT_EQ(ColumnForLanguage(TranslationController::GetLanguage(language)), language);
  }
  EXPECT_EQ(TranslationController::GetLanguage(TestLanguage::Portuguese), "Portuguese");
  EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(TranslationControllerTest, AnUnknownKeyAnswersInvalidKeyInEveryLanguageAndIsLoggedOnce) {
  controller.testMode = true;
  // Keys are matched by case, so "Play" misses the stored "play". It is asked for in eight
  // languages and leaves one line; "quit" below adds the second.
  for (TestLanguage language : kAll) {
    controller.testLanguage = language;
    EXPECT_EQ(controller.GetString("Play"), "Invalid Key") << LanguageName(language);
  }
  EXPECT_EQ(controller.GetString("quit"), "Invalid Key");
  ASSERT_EQ(DevLog::Lines().size(), 2u);
  EXPECT_TRUE(DevLog::Contains("no text for the key \"Play\""));
  EXPECT_TRUE(DevLog::Contains("no text for the key \"quit\""));
}

TEST_F(TranslationControllerTest, CheckLinksAnswersLocalizedForEveryKey) {
  controller.checkLinks = true;
  controller.testMode = true;
  controller.testLanguage = TestLanguage::Korean;
  EXPECT_EQ(controller.GetString("play"), "[Localized]");
  // The key is not in the table, yet nothing is logged: with checkLinks on, the answer does not
  // depend on finding the key.
  EXPECT_EQ(controller.GetString("no such key"), "[Localized]");
  EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(TranslationControllerTest, TheSceneControllerAnswersAndLabelsTakeTheirTextOnceWhenTheyStart) {
  // Title has the label and its UiText on one node. Yes Button has no UiText and names the node
  // "Label" as the one to fill. Bare has neither, which causes the log line checked below.
  const nlohmann::json tree = {
      {"name", "Root"},
      {"children",
       {{{"name", "Translations"},
         {"components", {{{"type", "TranslationController"}, {"testMode", true}, {"testLanguage", "Russian"}}}}},
        {{"name", "Title"},
         {"components", {{{"type", "UiText"}, {"text", "PLAY"}}, {{"type", "LocalizedText"}, {"key", "ui_play"}}}}},
        {{"name", "Yes Button"}, {"components", {{{"type", "LocalizedText"}, {"key", "ui_yes"}, {"text", "Label"}}}}},
        {{"name", "Label"}, {"components", {{{"type", "UiText"}, {"text", "Yes"}}}}},
        {{"name", "Bare"}, {"components", {{{"type", "LocalizedText"}, {"key", "ui_no"}}}}}}}};
  Node& root = engine.GetScene().Instantiate(*engine.Templates().AddFromJson("test/labels", tree));
  // The components start in this frame, and that is when "PLAY" gives way to the translated text.
  engine.RunFrame(1.0f / 60.0f);

  UiText* title = root.FindChild("Title")->GetComponent<UiText>();
  EXPECT_EQ(TranslationSource::Shared().GetString("ui_play"), "ИГРАТЬ");
  EXPECT_EQ(title->text, "ИГРАТЬ");
  EXPECT_EQ(root.FindChild("Label")->GetComponent<UiText>()->text, "Да");
  EXPECT_TRUE(DevLog::Contains("a LocalizedText needs a UiText to fill"));

  // Text set after the start, such as a coin count, has to survive later frames; a label that
  // refilled itself would overwrite it.
  title->text = "7 монет";
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(title->text, "7 монет");
}

TEST_F(TranslationControllerTest, WithoutASceneControllerTheShippedTableAnswersInTheDeviceLanguage) {
  engine.GetDevice().SetSystemLanguage("Korean");
  EXPECT_EQ(Mission(MissionType::Coins, MissionDuration::MultipleGames, 50, 0).GetDescription(), "코인 50개 모으기");
  EXPECT_TRUE(DevLog::Lines().empty());
}

}  // namespace
}  // namespace gv
