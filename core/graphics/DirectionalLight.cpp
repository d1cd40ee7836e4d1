/*
 * Reads the node's forward axis on each call; no direction is cached here.
 */
#include "core/graphics/DirectionalLight.h"

#include "core/scene/Node.h"

namespace gv {

Vec3 DirectionalLight::Direction() const { return GetNode().Forward().Normalized(); }

}  // namespace gv
