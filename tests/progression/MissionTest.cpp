/*
 * Checks a single mission by itself: its stored text, the target and reward that follow from a
 * level, and its description. Text goes through GetSavableString and FromText, levels through
 * static functions, and descriptions through whichever translations are installed. Bad text yields
 * no mission, while an unknown kind still yields one that answers with defaults; both leave a log
 * line.
 */
#include <gtest/gtest.h>

#include "localisation/TranslationSource.h"
#include "localisation/TranslationController.h"
#include "progression/Mission.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

using MissionTextTest = ProgressionTest;

TEST_F(MissionTextTest, TextRoundTripsAndExtraPiecesAreIgnored) {
  const Mission coins(MissionType::Coins, MissionDuration::MultipleGames, 70, 0);
  // The pieces are kind, duration, target and progress, in that order: 14 is Coins and 2 is
  // MultipleGames.
  EXPECT_EQ(coins.GetSavableString(), "14|2|70|0");

  // Reading checks the form and not the sense, so a progress of -3 is taken as it stands and the
  // fifth piece is dropped.
  const std::optional<Mission> read = Mission::FromText("2|1|12500|-3|later");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, MissionType::PointsOneRun);
  EXPECT_EQ(read->duration, MissionDuration::SingleGame);
  EXPECT_EQ(read->target, 12500);
  EXPECT_EQ(read->progress, -3);
}

TEST_F(MissionTextTest, DamagedTextIsRefusedWithALogLine) {
  // Four whole decimal numbers are required. The rows lack a piece, leave one empty, use a word or
  // hex, start with a space, or give a target too large for 32 bits.
  for (const char* damaged :
       {"", "14|2|70", "14|2||0", "14|two|70|0", "14|2|70|0x1", " 14|2|70|0", "14|2|99999999999|0"}) {
    DevLog::Clear();
    EXPECT_FALSE(Mission::FromText(damaged)) << damaged;
    EXPECT_TRUE(DevLog::Contains("damaged mission text")) << damaged;
  }
}

TEST_F(MissionTextTest, TargetsFollowTheLevelOfTheKind) {
  struct Case {
    MissionType type;
    int level;
    int target;
    MissionDuration duration;
  };
  const Case cases[] = {
      {MissionType::Combo, 0, 3000, MissionDuration::MultipleGames},
      {MissionType::Combo, 2, 6000, MissionDuration::MultipleGames},
      {MissionType::PointsOneRun, 1, 12500, MissionDuration::SingleGame},
      {MissionType::GrindDistanceOneRun, 3, 950, MissionDuration::SingleGame},
      {MissionType::TricksCombo, 4, 6, MissionDuration::MultipleGames},
      {MissionType::Grab, 1, 500, MissionDuration::MultipleGames},
      {MissionType::Bail, 0, 1, MissionDuration::MultipleGames},
      {MissionType::TravelOneRun, 2, 2000, MissionDuration::SingleGame},
      {MissionType::Coins, 2, 70, MissionDuration::MultipleGames},
  };
  // A kind and a level give one fixed target, with no draw involved: Combo asks for 3000 at level
  // 0 and 6000 at level 2.
  for (const Case& c : cases) {
    EXPECT_EQ(Mission::GetRandomTarget(c.type, c.level), c.target) << static_cast<int>(c.type);
    EXPECT_EQ(Mission::GetRandomDurationType(c.type), c.duration) << static_cast<int>(c.type);
  }
  // The reward is 200 plus 25 for each level, so level 6 gives 200 + 150 = 350.
  EXPECT_EQ(Mission::GetCoinRewardForMission(0), 200);
  EXPECT_EQ(Mission::GetCoinRewardForMission(1), 225);
  EXPECT_EQ(Mission::GetCoinRewardForMission(6), 350);
}

TEST_F(MissionTextTest, UnknownKindAnswersSafeDefaultsWithTheLogLine) {
  const Mission unknown(static_cast<MissionType>(15), MissionDuration::SingleGame, 5, 0);
  EXPECT_EQ(unknown.GetDescription(), "");
  EXPECT_EQ(Mission::GetRandomDurationType(unknown.type), MissionDuration::MultipleGames);
  EXPECT_EQ(Mission::GetRandomTarget(unknown.type, 3), -1);
  // The message is matched letter for letter, so changing it means changing this line too.
  EXPECT_TRUE(DevLog::Contains("Error, unkown mission type!!"));
}

TEST_F(MissionTextTest, EveryKindHasAnAuthoredEnglishDescriptionWithItsTarget) {
  for (int value = 0; value < MISSION_TYPE_COUNT; ++value) {
    const auto type = static_cast<MissionType>(value);
    // 4321 is no target from the level table, so finding it in the text shows that the mission's
    // own target was filled in. The loop includes the manual kinds, which are never drawn but can
    // still be read from stored text.
    const Mission mission(type, Mission::GetRandomDurationType(type), 4321, 0);
    const std::string text = mission.GetDescription();
    EXPECT_NE(text.find("4321"), std::string::npos) << Mission::DescriptionKey(type);
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("Invalid Key"), std::string::npos) << Mission::DescriptionKey(type);
  }
  EXPECT_EQ(Mission(MissionType::Coins, MissionDuration::MultipleGames, 50, 0).GetDescription(), "Collect 50 coins");
  EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(MissionTextTest, DescriptionsComeFromTheInstalledTranslations) {
  TranslationTable::LanguageLists texts;
  // Each language's list runs parallel to the keys, so this text belongs to "d_m_coins". The
  // French one holds {0} twice, and both places have to be filled.
  texts[static_cast<size_t>(TestLanguage::English)] = {"Collect {0} coins"};
  texts[static_cast<size_t>(TestLanguage::French)] = {"Ramasse {0} pièces ({0} !)"};
  TranslationController french;
  french.SetTable(TranslationTable({"d_m_coins"}, texts));
  french.testMode = true;
  french.testLanguage = TestLanguage::French;
  TranslationSource::Install(&french);
  EXPECT_EQ(Mission(MissionType::Coins, MissionDuration::MultipleGames, 60, 0).GetDescription(),
            "Ramasse 60 pièces (60 !)");
  // A key missing from the table gives this marker text, which is what the check over all kinds
  // searches for.
  EXPECT_EQ(french.GetString("d_m_combo"), "Invalid Key");
}

}  // namespace
}  // namespace gv
