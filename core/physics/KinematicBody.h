#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Node.h"

namespace gv {

/// Marks a node as a body that game code positions directly (the skaters). The body's shape is
/// the solid BoxVolume on the same node; it enters trigger volumes and the components on its node
/// that implement TriggerListener hear about it.
class KinematicBody final : public ComponentOf<KinematicBody> {
 public:
  static constexpr std::string_view kTypeName = "KinematicBody";

  Vec3 Position() const { return GetNode().WorldPosition(); }
  void SetPosition(const Vec3& p) { GetNode().SetWorldPosition(p); }
  void MovePosition(const Vec3& offset) { SetPosition(Position() + offset); }
};

}  // namespace gv
