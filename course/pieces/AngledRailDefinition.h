#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// The two ends of a sloped rail, kept in the rail node's own space so they follow the tile.
class AngledRailDefinition final : public ComponentOf<AngledRailDefinition> {
 public:
  static constexpr std::string_view kTypeName = "AngledRailDefinition";
  static const FieldTable<AngledRailDefinition>& Fields() {
    static const FieldTable<AngledRailDefinition> table{
        Field("lowestPoint", &AngledRailDefinition::lowestPoint, kOffsetRange),
        Field("highestPoint", &AngledRailDefinition::highestPoint, kOffsetRange),
    };
    return table;
  }

  Vec3 lowestPoint;   ///< low end, rail node's local space
  Vec3 highestPoint;  ///< high end, rail node's local space

  /// The ends in world space with the node's placement now.
  Vec3 GetLowestPoint() const { return GetNode().TransformPoint(lowestPoint); }
  Vec3 GetHighestPoint() const { return GetNode().TransformPoint(highestPoint); }
};

}  // namespace gv
