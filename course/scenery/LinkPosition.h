#pragma once

#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/scene/Refs.h"

namespace gv {

/// Puts the node at another node's world position after the frame's updates.
class LinkPosition final : public ComponentOf<LinkPosition> {
 public:
  static constexpr std::string_view kTypeName = "LinkPosition";
  static constexpr uint32_t kHooks = kHookLateFrame;

  NodeRef other;

  void OnLateFrame() override {
    if (const Node* target = other.Get()) GetNode().SetWorldPosition(target->WorldPosition());
  }
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(other); }
};

}  // namespace gv
