#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Keeps a shadow under a moving node (a model's hips as it dances): every frame the shadow takes
/// the node's position across and along the floor, at the height of the node the model stands
/// on, lifted by `lift` so it never sinks into what is drawn there. Without a node it stays where
/// it is.
class ShadowFollower final : public ComponentOf<ShadowFollower> {
 public:
  static constexpr std::string_view kTypeName = "ShadowFollower";
  static const FieldTable<ShadowFollower>& Fields();
  static constexpr uint32_t kHooks = kHookFrame;

  float lift = 0.01f;  ///< world units above the floor

  /// Follows target over the floor of ground from now on (a null target: stops following).
  void SetTarget(Node* target, Node* ground);
  Node* Target() const { return target_.Get(); }

  void OnFrame() override;

 private:
  NodeRef target_;
  NodeRef ground_;
};

}  // namespace gv
