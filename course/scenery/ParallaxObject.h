#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A background layer that scrolls with the skater's forward speed and wraps around inside
/// [minZ, maxZ] of its parent (once per frame, so a step longer than the span takes several frames
/// to come back inside).
class ParallaxObject final : public ComponentOf<ParallaxObject> {
 public:
  static constexpr std::string_view kTypeName = "ParallaxObject";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<ParallaxObject>& Fields() {
    static const FieldTable<ParallaxObject> table{
        Field("minZ", &ParallaxObject::minZ, kOffsetRange),
        Field("maxZ", &ParallaxObject::maxZ, kOffsetRange),
        Field("speed", &ParallaxObject::speed, kSignedFactorRange),
        Field("speedConstant", &ParallaxObject::speedConstant, kSignedSpeedRange),
    };
    return table;
  }

  float minZ = 0.0f;           ///< local z, units
  float maxZ = 0.0f;
  float speed = 0.0f;          ///< share of the skater's forward speed (negative scrolls towards it)
  float speedConstant = 0.0f;  ///< units per second added to that

  void OnFrame() override;
};

}  // namespace gv
