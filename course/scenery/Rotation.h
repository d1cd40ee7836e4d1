#pragma once

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Spins the node at a constant rate, optionally slowed with the run's time scale.
class Rotation final : public ComponentOf<Rotation> {
 public:
  static constexpr std::string_view kTypeName = "Rotation";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<Rotation>& Fields() {
    static const FieldTable<Rotation> table{
        Field("rotationSpeed", &Rotation::rotationSpeed, kAngleRange),
        Field("local", &Rotation::local),
        Field("useTimeScale", &Rotation::useTimeScale),
    };
    return table;
  }

  Vec3 rotationSpeed;         ///< degrees per second about x, y, z
  bool local = false;         ///< turn the local rotation, else the world rotation
  bool useTimeScale = false;  ///< follow the run's slow motion (and stop while it is paused)

  void OnFrame() override;

 private:
  /// The last step's turn, kept while the angle per step stays the same (at a steady frame rate
  /// and time scale it always does): building a quaternion costs three sines and three cosines.
  Vec3 turnDegrees_;
  Quat turn_ = Quat::Euler(Vec3{});
};

}  // namespace gv
