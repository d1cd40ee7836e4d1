/*
 * Advances a smooth angle and shows it rounded to a step, leaving the node's x and y angles as
 * they were.
 */
#include "ui/framework/widgets/UIIntervalRotation.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/math/Quat.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"

namespace gv {

void UIIntervalRotation::OnFrame() { Advance(Time::Shared().DeltaTime()); }

float UIIntervalRotation::SteppedAngle() const {
  if (intervals <= 0) return t;
  const float step = 360.0f / static_cast<float>(intervals);
  // With 8 intervals a step is 45 degrees, so t = 70 gives 1.56, rounds to 2 and shows 90.
  return RoundHalfEvenF(t / step) * step;
}

void UIIntervalRotation::Advance(float frameTime) {
  t = std::fmod(t + frameTime * speed, 360.0f);
  // fmod keeps the sign, so a negative speed needs this to wrap -10 to 350.
  if (t < 0.0f) t += 360.0f;
  Node& node = GetNode();
  Vec3 angles = node.LocalEulerAngles();
  angles.z = SteppedAngle();
  node.SetLocalEulerAngles(angles);
}

}  // namespace gv
