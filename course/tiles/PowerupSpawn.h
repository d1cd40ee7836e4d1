#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Where a powerup (or a daily-challenge item) appears when its holder is chosen.
class PowerupSpawn final : public ComponentOf<PowerupSpawn> {
 public:
  static constexpr std::string_view kTypeName = "PowerupSpawn";
  static const FieldTable<PowerupSpawn>& Fields() {
    static const FieldTable<PowerupSpawn> table{
        Field("powerupPrefabs", &PowerupSpawn::powerupPrefabs),
        Field("height", &PowerupSpawn::height, kOffsetRange),
    };
    return table;
  }

  std::vector<TemplateRef> powerupPrefabs;
  float height = 0.0f;  ///< height of the pickup above this node, units

  /// Copies one of the templates, chosen at random, under this node at (0, height, 0).
  void Spawn();
};

}  // namespace gv
