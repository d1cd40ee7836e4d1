/*
 * A reference stores a scene and an id, and looks the target up again on use. A null, destroyed or
 * unregistered target leaves scene_ null, so the reference counts as not set.
 */
#include "core/scene/Refs.h"

#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"

namespace gv {

NodeRef::NodeRef(Node* node) {
  if (node != nullptr && !node->IsDestroyed()) {
    scene_ = &node->GetScene();
    id_ = node->Id();
  }
}

Node* NodeRef::Get() const { return scene_ != nullptr ? scene_->GetNode(id_) : nullptr; }

ComponentRefBase::ComponentRefBase(Component* component) {
  if (component != nullptr && !component->Id().IsNull()) {
    scene_ = &component->GetScene();
    id_ = component->Id();
  }
}

Component* ComponentRefBase::GetBase() const { return scene_ != nullptr ? scene_->GetComponent(id_) : nullptr; }

}  // namespace gv
