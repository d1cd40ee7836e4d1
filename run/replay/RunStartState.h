#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gv {

class GameData;

/// The saved state a run starts from: the game data values it reads (the upgrade levels, the
/// chosen skater, board and colours, the headstarts and score boosters in stock) and how many
/// food items the daily challenge still counts.
class RunStartState {
 public:
  using SavedValues = std::vector<std::pair<std::string, std::string>>;

  /// The values as stored now, by key.
  static SavedValues Capture(const GameData& data);
  /// Stores them in one batch save. A key the run does not read is left out, with a log line.
  static void Apply(const SavedValues& values, GameData& data);

  /// Food items that still count toward the daily challenge (each one after that pays a coin).
  static uint32_t FoodStillCounting(const GameData& data);
};

}  // namespace gv
