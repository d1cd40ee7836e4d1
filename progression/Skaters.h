#pragma once

#include <string>
#include <string_view>

#include "run/tuning/TuningEnums.h"

namespace gv {

/// Ids and prices of the skaters; the prices are the catalogue's, in the tuning data.
struct Skaters {
  using Type = SkaterType;
  static constexpr int kCount = kSkaterTypeCount;

  static std::string GetID(Type character);
  /// The skater of an id; Default (with a log line) for text that names no skater.
  static Type GetCharacterType(std::string_view characterID);
  /// Price in coins; 0 (with a log line) for a skater the catalogue does not hold.
  static int GetPrice(Type character);
  /// The skater's name in the player's language, from its catalogue entry's translation key;
  /// empty (with a log line) for a skater the catalogue does not hold or names no key for.
  static std::string GetName(Type character);
};

}  // namespace gv
