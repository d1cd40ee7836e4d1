#pragma once

#include <string>
#include <vector>

#include "core/templates/TemplateRef.h"

namespace gv {

/// Upgrade tables, each indexed by the saved level of its upgrade (0 = not bought). Every value
/// table has one entry more than `prices`, so every reachable level has a value.
struct UpgradesDataModule {
  std::vector<int> prices{500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500};       ///< coins for the next level
  std::vector<int> skillPrices{500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500};  ///< per-board skills (unused)
  std::vector<float> ollieHeights{4.2f, 4.25f, 4.3f, 4.35f, 4.4f, 4.45f, 4.5f, 4.55f, 4.6f, 4.65f, 4.7f};
  std::vector<float> verticalHeights{8.2f, 8.4f, 8.6f, 8.8f, 9.0f, 9.2f, 9.4f, 9.6f, 9.8f, 10.0f, 10.2f};
  std::vector<int> flipTrickValues{100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
  std::vector<int> grabTrickValues{100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
  std::vector<int> grindTrickValues{100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
  std::vector<float> manualTimeValues{3.0f, 3.25f, 3.5f, 3.75f, 4.0f, 4.25f, 4.5f, 4.75f, 5.0f, 5.25f, 5.5f};
  std::vector<float> superOllieDurations{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::vector<float> coinMagnetDurations{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::vector<float> energyBoostDurations{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::vector<float> scoreMultiplierDurations{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::vector<float> shieldDurations{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

  TemplateRef upgradeItemPrefab;   ///< a row of the upgrade screens
  TemplateRef upgradeTitlePrefab;  ///< a section title of the upgrade screens
  TemplateRef coinPrefab;          ///< the coin that coin lines are filled with
  std::string ollieSprite, vertSprite, kickFlipSprite, grabTrickSprite, grindTrickSprite, manualSprite;

  /// The table's value at a saved level. A level outside the table (damaged save) is clamped to
  /// it with a development-log line; an empty table gives the type's zero.
  template <typename T>
  static T AtLevel(const std::vector<T>& table, int level, const char* tableName);

  /// The tables as they stand before any tuning data is read.
  static const UpgradesDataModule& Defaults();
  /// `tables` when set, else the defaults.
  static const UpgradesDataModule& Or(const UpgradesDataModule* tables) { return tables != nullptr ? *tables : Defaults(); }
};

namespace detail {
void ReportLevelOutsideTable(const char* tableName, int level, size_t size);
}

template <typename T>
T UpgradesDataModule::AtLevel(const std::vector<T>& table, int level, const char* tableName) {
  if (table.empty()) {
    detail::ReportLevelOutsideTable(tableName, level, 0);
    return T{};
  }
  if (level < 0 || static_cast<size_t>(level) >= table.size()) {
    detail::ReportLevelOutsideTable(tableName, level, table.size());
    level = level < 0 ? 0 : static_cast<int>(table.size()) - 1;
  }
  return table[static_cast<size_t>(level)];
}

}  // namespace gv
