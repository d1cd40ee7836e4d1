#include "course/tiles/ObstacleDifficultyModifier.h"

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"

namespace gv {

float ObstacleDifficultyModifier::ValueAt(float difficulty) const {
  return start + Clamp01(difficulty) * (end - start);
}

void ObstacleDifficultyModifier::Apply(float difficulty) const {
  Node* node = root.Get();
  if (node == nullptr) return;
  const float v = ValueAt(difficulty);
  switch (type) {
    case ModifierType::ZLocation: {
      Vec3 p = node->LocalPosition();
      p.z = v;
      node->SetLocalPosition(p);
      break;
    }
    case ModifierType::ZSizeNear: {
      Vec3 s = node->LocalScale();
      s.z = scaleFactor * v;
      node->SetLocalScale(s);
      break;
    }
    case ModifierType::XScale: {
      Vec3 s = node->LocalScale();
      s.x = scaleFactor * v;
      node->SetLocalScale(s);
      break;
    }
    case ModifierType::ThreeLaneSwap:
    default:
      break;
  }
}

}  // namespace gv
