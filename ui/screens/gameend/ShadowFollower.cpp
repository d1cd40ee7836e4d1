/*
 * Moves its own node each frame to a target's x and z, taking the height from a separate ground
 * node.
 */
#include "ui/screens/gameend/ShadowFollower.h"

#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"

namespace gv {

const FieldTable<ShadowFollower>& ShadowFollower::Fields() {
  static const FieldTable<ShadowFollower> table{
      Field("lift", &ShadowFollower::lift, kLengthRange),
  };
  return table;
}

void ShadowFollower::SetTarget(Node* target, Node* ground) {
  target_ = NodeRef(target);
  ground_ = NodeRef(ground);
  // Placed at once, so the shadow does not wait for the next frame to reach its new target.
  OnFrame();
}

void ShadowFollower::OnFrame() {
  const Node* target = target_.Get();
  if (target == nullptr) return;
  const Node* ground = ground_.Get();
  const Vec3 over = target->WorldPosition();
  // Without a ground, lift is subtracted here and added back below, so the shadow keeps its height
  // and does not climb each frame.
  const float floor = ground != nullptr ? ground->WorldPosition().y : GetNode().WorldPosition().y - lift;
  GetNode().SetWorldPosition({over.x, floor + lift, over.z});
}

}  // namespace gv
