/*
 * Turns anchors, pivot and sizes into a rectangle around the pivot and a position for the node.
 * Layout must run on the parent first, since its rectangle is the input here, and it records the
 * anchor span that SetHeight later relies on. The world-space queries combine the stored rectangle
 * with the node's current transform.
 */
#include "core/ui/RectTransform.h"

#include "core/scene/Node.h"

namespace gv {

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Offsets (10, 10) and (-10, -10) with a centred pivot give sizeDelta (-20, -20) and
  // anchoredPosition (0, 0).
  anchoredPosition = offsetMin + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetHeight(float height) {
  // Layout adds the span back, so a span of 300 and a height of 100 store -200. The rectangle is
  // updated at once for readers before the next layout.
  sizeDelta.y = height - anchorSpan_.y;
  rect_ = {rect_.x, -pivot.y * height, rect_.width, height};
}

void RectTransform::Layout(const LayoutRect& parent) {
  const Vec2 low{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vec2 high{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  anchorSpan_ = high - low;
  const Vec2 size = anchorSpan_ + sizeDelta;
  const Vec2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
  const Vec2 origin = reference + anchoredPosition;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Node& node = GetNode();
  const Vec3& local = node.LocalPosition();
  // Writing an unchanged position would still notify every observer of the subtree.
  if (local.x != origin.x || local.y != origin.y) node.SetLocalPosition({origin.x, origin.y, local.z});
}

void RectTransform::LayoutAsRoot(Vec2 size) {
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  sizeDelta = size;
  anchorSpan_ = {};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Node& node = GetNode();
  const Vec2 lo = rect_.Min(), hi = rect_.Max();
  return {node.TransformPoint({lo.x, lo.y, 0}), node.TransformPoint({lo.x, hi.y, 0}),
          node.TransformPoint({hi.x, hi.y, 0}), node.TransformPoint({hi.x, lo.y, 0})};
}

Vec3 RectTransform::WorldCenter() const {
  const auto corners = WorldCorners();
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

Vec2 RectTransform::WorldToLocal(const Vec3& world) const {
  const Vec3 local = GetNode().InverseTransformPoint(world);
  return {local.x, local.y};
}

}  // namespace gv
