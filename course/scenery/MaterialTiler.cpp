#include "course/scenery/MaterialTiler.h"

#include <cmath>

#include "core/scene/Node.h"
#include "core/time/Time.h"

namespace gv {

void MaterialTiler::OnStart() {
  r = GetNode().GetComponent<MeshRenderer>();
}

void MaterialTiler::OnFrame() {
  MeshRenderer* renderer = r.Get();
  if (renderer == nullptr) return;
  // The offset repeats every whole texture, so wrapping keeps it precise over long runs.
  Vec2& offset = renderer->material.textureOffset;
  const float v = offset.y + speed * Time::Shared().DeltaTime();
  offset.y = v - std::floor(v);
}

}  // namespace gv
