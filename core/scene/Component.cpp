/*
 * Answers through the owning node; GetScene() needs one, while IsActiveAndEnabled() gives false
 * without it.
 */
#include "core/scene/Component.h"

#include "core/scene/Node.h"

namespace gv {

Scene& Component::GetScene() const { return node_->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ != nullptr && !node_->IsDestroyed() && node_->ActiveInHierarchy();
}

}  // namespace gv
