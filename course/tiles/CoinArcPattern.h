#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "course/tiles/CoinLinePattern.h"

namespace gv {

/// An arc of coins as authored; filled the same way as a straight line (the magnitude only shapes
/// the designer's guide). Nothing in a run calls GenerateCoins.
class CoinArcPattern final : public ComponentOf<CoinArcPattern> {
 public:
  static constexpr std::string_view kTypeName = "CoinArcPattern";
  static const FieldTable<CoinArcPattern>& Fields() {
    static const FieldTable<CoinArcPattern> table{
        Field("length", &CoinArcPattern::length, kLengthRange),
        Field("spacing", &CoinArcPattern::spacing, kLengthRange),
        Field("height", &CoinArcPattern::height, kOffsetRange),
        Field("magnitude", &CoinArcPattern::magnitude, kOffsetRange),
    };
    return table;
  }

  float length = 0.0f;
  float spacing = 1.0f;
  float height = 0.0f;
  float magnitude = 0.0f;  ///< peak of the designer's arc guide, units

  void GenerateCoins() { GenerateCoinLine(GetNode(), length, spacing, height); }
};

}  // namespace gv
