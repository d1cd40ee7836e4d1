#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Keeps a background object at a share of the camera rig's movement, per axis.
class BackgroundAnchor final : public ComponentOf<BackgroundAnchor> {
 public:
  static constexpr std::string_view kTypeName = "BackgroundAnchor";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<BackgroundAnchor>& Fields() {
    static const FieldTable<BackgroundAnchor> table{
        Field("factor", &BackgroundAnchor::factor),
    };
    return table;
  }

  Vec3 factor;         ///< share of the rig's world position per axis (1 sticks to it, 0 stays)
  Vec3 startPosition;  ///< local position at start

  void OnStart() override { startPosition = GetNode().LocalPosition(); }
  void OnFrame() override;
};

}  // namespace gv
