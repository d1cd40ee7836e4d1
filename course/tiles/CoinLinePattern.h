#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

class Node;

/// Fills a straight line along +z with coins: at 0, spacing, 2 spacing ... up to length, at
/// `height` above the node. The coin is the tuning data's coinPrefab. A spacing at or below zero is
/// a content error: it is logged and 1 is used, so the line still ends.
void GenerateCoinLine(Node& node, float length, float spacing, float height);

/// A line of coins on a tile, filled when the tile is laid.
class CoinLinePattern final : public ComponentOf<CoinLinePattern> {
 public:
  static constexpr std::string_view kTypeName = "CoinLinePattern";
  static const FieldTable<CoinLinePattern>& Fields() {
    static const FieldTable<CoinLinePattern> table{
        Field("length", &CoinLinePattern::length, kLengthRange),
        Field("spacing", &CoinLinePattern::spacing, kLengthRange),
        Field("height", &CoinLinePattern::height, kOffsetRange),
    };
    return table;
  }

  float length = 0.0f;   ///< along world z from the node, units; 0 gives one coin
  float spacing = 1.0f;  ///< between coins, units; raised to at least 1 when authored
  float height = 0.0f;   ///< above the node, units

  void GenerateCoins() { GenerateCoinLine(GetNode(), length, spacing, height); }
};

}  // namespace gv
