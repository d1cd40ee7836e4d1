/*
 * Advances the phase and caps it at pi, where the sine is almost zero, so scale settles at
 * startScale.
 */
#include "course/scenery/AnimateScale.h"

#include <algorithm>

#include "core/math/Trig.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"

namespace gv {

void AnimateScale::OnFrame() {
  t = std::min(t + Time::Shared().DeltaTime() * speed, kRest);
  const float s = startScale + trig::Sinf(t) * scaleAddMagnitude;
  GetNode().SetLocalScale({s, s, s});
}

}  // namespace gv
