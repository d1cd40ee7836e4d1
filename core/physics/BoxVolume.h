#pragma once

#include <string>

#include "core/math/Bounds.h"
#include "core/physics/Layers.h"
#include "core/physics/OrientedBox.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/scene/Node.h"

namespace gv {

/// A box-shaped collision volume placed by its node's world transform, so rotated and scaled
/// boxes (ramps, angled rails) work. Solid volumes block sweeps; trigger volumes report contacts
/// to the bodies that enter them. A disabled volume, or one on an inactive node, is never hit.
class BoxVolume final : public ComponentOf<BoxVolume> {
 public:
  static constexpr std::string_view kTypeName = "BoxVolume";
  static const FieldTable<BoxVolume>& Fields();

  Vec3 center;                  ///< box centre in the node's space
  Vec3 size = Vec3::One();      ///< full size along the node's axes, in the node's space
  std::string tag;              ///< what the skater touched ("P_Coin", "Obj_Rail", ...); exact text
  bool isTrigger = false;       ///< reports contacts instead of blocking
  int layer = kLayerDefault;    ///< 0 ... 31

  /// Active, enabled and on an active node: visible to queries.
  bool IsQueryable() const { return IsActiveAndEnabled(); }
  OrientedBox WorldBox() const { return OrientedBox::FromLocal(GetNode().LocalToWorld(), center, size); }
  /// Axis-aligned world box: centre, extents, min, max.
  Bounds WorldBounds() const { return WorldBox().WorldBounds(); }
  LayerMask LayerBitMask() const { return LayerBit(layer); }
};

}  // namespace gv
