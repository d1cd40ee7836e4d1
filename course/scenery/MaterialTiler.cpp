#include "course/scenery/MaterialTiler.h"

#include <cmath>

#include "core/time/Time.h"

namespace gv {

void MaterialTiler::OnFrame() {
  // The offset repeats every whole texture, so wrapping keeps it precise over long runs.
  const float v = textureOffset.y + speed * Time::Shared().DeltaTime();
  textureOffset.y = v - std::floor(v);
}

}  // namespace gv
