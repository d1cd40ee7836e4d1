#pragma once

#include <string>

#include "core/math/Vec3.h"

namespace gv {

class BoxVolume;

/// Whether a query sees trigger volumes too.
enum class TriggerQuery { Include, Ignore };

/// One volume met by a sweep, a box cast or a ray.
struct PhysicsHit {
  float distance = 0;         ///< along the query direction; 0 for a volume overlapped at the start
  Vec3 point;                 ///< on the volume's surface
  Vec3 normal;                ///< unit surface normal facing the query
  BoxVolume* volume = nullptr;
  bool isTrigger = false;

  const std::string& Tag() const;
};

}  // namespace gv
