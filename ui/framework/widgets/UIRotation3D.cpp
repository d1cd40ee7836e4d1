/*
 * Builds each rotation on the previous one, so the turn accumulates in the node itself.
 */
#include "ui/framework/widgets/UIRotation3D.h"

#include "core/math/Quat.h"
#include "core/scene/Node.h"

namespace gv {

void UIRotation3D::OnFrame() {
  Node& node = GetNode();
  node.SetLocalRotation(node.LocalRotation() * Quat::Euler(speed));
}

}  // namespace gv
