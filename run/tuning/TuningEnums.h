#pragma once

#include <string_view>
#include <vector>

namespace gv {

/// Where ambient light comes from.
enum class EnvironmentLightingSource { Skybox = 0, Color = 1 };
/// What the gameplay camera clears to.
enum class BackgroundSource { Skybox = 0, Color = 1, Camera = 2 };

/// Catalogue identities (ids are the decimal text of the value).
enum class WorldType { World1 = 0 };
enum class SkaterType { Default = 0, Bear = 1, Cat = 2, Lion = 3, Shark = 4, Monkey = 5, Donkey = 6, Elephant = 7, Ostrich = 8, Toucan = 9 };
inline constexpr int kSkaterTypeCount = 10;
/// The skaters' names as content writes them, indexed by value.
inline const std::vector<std::string_view>& SkaterTypeNames() {
  static const std::vector<std::string_view> names{"Default", "Bear",   "Cat",      "Lion",    "Shark",
                                                   "Monkey",  "Donkey", "Elephant", "Ostrich", "Toucan"};
  return names;
}
/// Boards B1 ... B38 are the values 0 ... 37.
enum class BoardType : int { B1 = 0 };
inline constexpr int kBoardTypeCount = 38;

/// The food items of the daily challenge.
enum class DailyChallengeItemType { Food0 = 0, Food1 = 1, Food2 = 2, Food3 = 3, Food4 = 4, Food5 = 5 };
inline constexpr int kDailyChallengeItemTypeCount = 6;

/// Kinds of sound effect.
enum class SoundType {
  Collect_Powerup = 0,
  Collect_Coin = 1,
  Ollie_Floor = 2,
  Ollie_Rail = 3,
  Grind_Loop = 4,
  Crash = 5,
  Travel_Loop = 6,
  Land_Floor = 7,
  Land_Rail = 8,
  Land_Water = 9,
  Kick_Flip = 10,
  Start_Kick = 11,
  Powerup_Ending = 12,  ///< a powerup's last seconds have begun
};
inline constexpr int kSoundTypeCount = 13;

/// The eleven levelled upgrades; the name of each is its saved level's storage key.
enum class UpgradeKind {
  UpgradeOllie,
  UpgradeVertical,
  UpgradeKickFlip,
  UpgradeGrabTrick,
  UpgradeGrindTrick,
  UpgradeManual,
  UpgradeSuperJump,
  UpgradeShield,
  UpgradeCoinMagnet,
  UpgradeEnergyBoost,
  UpgradeScoreMultiplier,
};
inline constexpr int kUpgradeKindCount = 11;
const char* UpgradeKindKey(UpgradeKind kind);

}  // namespace gv
