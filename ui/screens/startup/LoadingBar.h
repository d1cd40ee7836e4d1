#pragma once

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"

namespace gv {

/// Shows `fraction` (0 ... 1) of a loading bar: its fill, anchored at its left end, is scaled
/// across by that fraction.
inline void ShowLoadingBarFill(RectTransform* fill, float fraction) {
  if (fill == nullptr) return;
  Node& node = fill->GetNode();
  const Vec3 scale = node.LocalScale();
  node.SetLocalScale({Clamp01(fraction), scale.y, scale.z});
}

}  // namespace gv
