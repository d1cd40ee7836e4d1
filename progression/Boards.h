#pragma once

#include <string>
#include <string_view>

#include "run/tuning/TuningEnums.h"

namespace gv {

/// Ids, prices and abilities of the boards B1 ... B38 (values 0 ... 37); the prices are the
/// catalogue's, in the tuning data.
struct Boards {
  using Type = BoardType;
  static constexpr int kCount = kBoardTypeCount;
  /// B24: taken for free as a gift instead of being bought.
  static constexpr Type kGiftBoard = static_cast<Type>(23);

  static Type FromNumber(int boardNumber) { return static_cast<Type>(boardNumber - 1); }  ///< 1 -> B1
  static std::string GetID(Type board);
  /// The board of an id; B1 (with a log line) for text that names no board.
  static Type GetBoardType(std::string_view boardID);
  /// Price in coins; 0 (with a log line) for a board the catalogue does not hold.
  static int GetPrice(Type board);

  // No board carries an ability; the skater's points still ask, so a board with one only needs
  // its answer here.
  static bool HasGlide(Type) { return false; }
  static bool HasJumpMultiplier(Type) { return false; }
  static bool HasDistanceScoreMultiplier(Type) { return false; }
  static int ScoreBoosterAddon(Type) { return 0; }
};

}  // namespace gv
