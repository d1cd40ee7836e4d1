/*
 * Each frame finds the drawer, reads the main skater's distance and writes the blended colour into
 * its material.
 */
#include "course/scenery/ColorChange.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "course/RunContext.h"

namespace gv {

Color ColorChange::ColorAt(float distance) {
  if (colors.empty()) return Color::White();
  const float s = distanceBetweenColors > 0.0f ? distanceBetweenColors : 1.0f;
  // With three colours 100 apart, distance 150 gives base 1, destination 2 and blend 0.5. At 250
  // the indices are 2 and 3; both clamp to 2, so the last colour holds.
  baseColor = static_cast<int>(std::floor(distance / s));
  destinationColor = baseColor + 1;
  lerpPercentage = Clamp01((distance - s * static_cast<float>(baseColor)) / s);
  const int last = static_cast<int>(colors.size()) - 1;
  const Color& from = colors[static_cast<size_t>(ClampInt(baseColor, 0, last))];
  const Color& to = colors[static_cast<size_t>(ClampInt(destinationColor, 0, last))];
  const Color blended = Lerp(from, to, lerpPercentage);
  return {blended.r, blended.g, blended.b, 1.0f};
}

MeshRenderer* ColorChange::Target() const {
  // A reference that is set but resolves to null gives null here, with no fallback to the node's
  // own renderer.
  if (renderer.IsSet()) return renderer.Get();
  return GetNode().GetComponent<MeshRenderer>();
}

void ColorChange::OnFrame() {
  MeshRenderer* target = Target();
  if (target == nullptr || colors.empty()) return;
  const CourseSkater* skater = RunContext::Shared().MainSkater();
  target->material.color = ColorAt(skater != nullptr ? skater->DistanceTraveled() : 0.0f);
}

}  // namespace gv
