/*
 * Each frame reads this node's world position, replaces the chosen axis with the target's value
 * and writes it back, so the other two axes keep their own values. A missing target leaves the
 * node alone.
 */
#pragma once

#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/scene/Refs.h"

namespace gv {

/// Copies one world axis of another node's position every frame.
class FollowTransform final : public ComponentOf<FollowTransform> {
 public:
  static constexpr std::string_view kTypeName = "FollowTransform";
  static constexpr uint32_t kHooks = kHookFrame;
  enum class Axis { X = 0, Y = 1, Z = 2 };

  NodeRef follow;
  Axis axis = Axis::X;

  void OnFrame() override {
    const Node* target = follow.Get();
    if (target == nullptr) return;
    Vec3 p = GetNode().WorldPosition();
    const int i = static_cast<int>(axis);
    // The axis becomes an index into the vector, so a value outside 0 to 2 must stop here.
    if (i < 0 || i > 2) return;
    p[i] = target->WorldPosition()[i];
    GetNode().SetWorldPosition(p);
  }
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(follow); }
};

}  // namespace gv
