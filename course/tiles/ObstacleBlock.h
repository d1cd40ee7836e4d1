#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "course/tiles/ObstacleVariant.h"

namespace gv {

/// Root of an obstacle-block template: one of the alternative obstacle layouts of a tile. Both
/// lists are derived when the block is authored.
class ObstacleBlock final : public ComponentOf<ObstacleBlock> {
 public:
  static constexpr std::string_view kTypeName = "ObstacleBlock";
  static const FieldTable<ObstacleBlock>& Fields() {
    static const FieldTable<ObstacleBlock> table{
        Field("variants", &ObstacleBlock::variants),
        Field("powerupSpawns", &ObstacleBlock::powerupSpawns),
    };
    return table;
  }

  std::vector<CompRef<ObstacleVariant>> variants;  ///< every variant holder inside the block
  std::vector<NodeRef> powerupSpawns;  ///< direct children named "Spawn..."; carried, not read in a run
};

}  // namespace gv
