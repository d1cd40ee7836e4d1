#pragma once

#include "persistence/BoolValue.h"
#include "persistence/DataBase.h"
#include "persistence/IntDictionaryValue.h"
#include "persistence/IntValue.h"
#include "persistence/StringDictionaryValue.h"
#include "persistence/StringValue.h"

namespace gv {

/// The player's progress: coins, upgrades, purchases, selections, missions, the daily challenge,
/// statistics and the high score. Mirrored to the cloud saved game "GameDataRX".
///
/// The fields are in data-string order; a new field goes at the end (before the base's stamp),
/// keeping the keys of the others. Skater and board ids are the decimal numbers of their
/// catalogue types; every whole-number dictionary uses "|", MissionsData uses "[".
class GameData final : public DataBase {
 public:
  GameData();

  /// The one instance, created on first use (it reads every key at once).
  static GameData* Shared();

  bool usesICloud() const override { return true; }
  std::string iCloudFileName() const override { return "GameDataRX"; }
  std::string propertySeparator() const override { return ":"; }
  int version() const override { return 1; }

  BoolValue NewUser{"NewUser", true, this};  ///< the first-start flow is not yet completed
  IntValue CoinAmount{"Coins", 0, this};
  IntValue GemAmount{"Gems", 0, this};
  IntValue Headstarts{"Headstarts", 0, this};        ///< in stock
  IntValue ScoreBoosters{"ScoreBoosters", 0, this};  ///< in stock
  // Skill upgrade levels, 0 = not upgraded.
  IntValue UpgradeOllie{"UpgradeOllie", 0, this};
  IntValue UpgradeVertical{"UpgradeVertical", 0, this};  ///< height of a jump taken from a ramp
  IntValue UpgradeKickFlip{"UpgradeKickFlip", 0, this};
  IntValue UpgradeGrabTrick{"UpgradeGrabTrick", 0, this};
  IntValue UpgradeGrindTrick{"UpgradeGrindTrick", 0, this};
  // Per-board upgrade levels, board id -> level.
  IntDictionaryValue UpgradeOllieValues{"UpgradeOllieValues", '|', {}, this};
  IntDictionaryValue UpgradeKickFlipValues{"UpgradeKickFlipValues", '|', {}, this};
  IntDictionaryValue UpgradeGrabTrickValues{"UpgradeGrabTrickValues", '|', {}, this};
  IntDictionaryValue UpgradeGrindTrickValues{"UpgradeGrindTrickValues", '|', {}, this};
  IntDictionaryValue UpgradeManualValues{"UpgradeManualValues", '|', {}, this};
  IntValue UpgradeManual{"UpgradeManual", 0, this};  ///< manual time
  // Powerup duration upgrade levels.
  IntValue UpgradeSuperJump{"UpgradeSuperJump", 0, this};
  IntValue UpgradeShield{"UpgradeShield", 0, this};
  IntValue UpgradeCoinMagnet{"UpgradeCoinMagnet", 0, this};
  IntValue UpgradeEnergyBoost{"UpgradeEnergyBoost", 0, this};
  IntValue UpgradeScoreMultiplier{"UpgradeScoreMultiplier", 0, this};
  IntValue UpgradeDroneBoard{"UpgradeDroneBoard", 0, this};
  /// Skater id -> 1 when owned; an absent id or any other value is not owned.
  IntDictionaryValue CharacterPurchaseStates{"CharacterPurchaseStates", '|', {{"0", 1}}, this};
  StringValue SelectedCharacter{"SelectedCharacter", "0", this};  ///< skater id in use
  IntValue CharacterColor{"Character_Variation", 3, this};          ///< index into the skaters' colours
  IntValue CharacterVariantIndex{"Character_V", 2, this};           ///< index into the colour-slider list
  /// Board id -> 1 when owned.
  IntDictionaryValue BoardPurchaseStates{"BoardPurchaseStates", '|', {{"0", 1}}, this};
  StringValue SelectedBoard{"SelectedBoard", "0", this};  ///< board id in use
  StringDictionaryValue MissionsData{"MissionsData", '[', {}, this};  ///< slot "0"..."2" -> mission text
  IntDictionaryValue MissionTypeLevels{"MissionTypeLevels", '|', {}, this};  ///< mission type -> level (absent: 0)
  IntValue CurrentDailyChallengeTarget{"DailyChallengeTarget", 10, this};  ///< food items asked for
  IntValue CurrentDailyChallengeProgress{"DailyChallengeProgress", 0, this};  ///< food items collected
  BoolValue CurrentDailyChallengeWasAwareded{"DailyChallengeWasAwarded", false, this};
  /// Start of the current challenge; "None" before the first one.
  StringValue CurrentDailyChallengeStartTime{"DailyChallengeStartTime", "None", this};
  IntValue CurrentDailyChallengeItemType{"DailyChallengeItemType", -1, this};  ///< food kind; -1: none yet
  StringValue CurrentDailyGiftEndTime{"DailyGiftEndTime", "None", this};
  IntDictionaryValue AchievementsProgress{"AchievementsProgressLocal", '|', {}, this};
  IntDictionaryValue AchievementsCompleted{"AchievementsCompletedLocal", '|', {}, this};
  // Lifetime statistics: "Best", "Longest" and "Highest" keep the maximum, "Total" the sum.
  IntValue StatBestCombo{"StatBestCombo", 0, this};
  IntValue StatTotalScore{"StatTotalScore", 0, this};
  IntValue StatLongestGrind{"StatLongestGrind", 0, this};
  IntValue StatTotalGrindDistance{"StatTotalGrindDistance", 0, this};
  IntValue StatLongestManual{"StatLongestManual", 0, this};
  IntValue StatTotalManualDistance{"StatTotalManualDistance", 0, this};
  IntValue StatTricksPerformed{"StatTricksPerformed", 0, this};  ///< sum over all runs
  IntValue StatHighestMultiplier{"StatHighestMultiplier", 0, this};
  IntValue StatTotalBails{"StatTotalBails", 0, this};
  IntValue HighScore{"0001x001", 0, this};     ///< best run score
  IntValue GamesPlayed{"0001x002", 0, this};   ///< runs that reached the run-end screen
  BoolValue DidShowReview{"0001x003", false, this};
  StringValue DailyRideDay{"DailyRideDay", "None", this};  ///< UTC day ("YYYY-MM-DD") of DailyRideHighScore; "None" before the first
  IntValue DailyRideHighScore{"DailyRideHighScore", 0, this};  ///< best daily ride score of that day
};

}  // namespace gv
