#pragma once

#include <array>

#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// A rectangle in a node's own plane, in layout units, relative to the node's origin (the pivot).
struct LayoutRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// Where an interface element sits inside its parent's rectangle. The anchors are fractions of the
/// parent's rectangle (0 ... 1 from its lower left); with equal anchors the element has the fixed
/// size `sizeDelta`, with spread anchors it stretches and `sizeDelta` is added to the stretched
/// size. The pivot (fractions of the element's own rectangle) is the point placed at the anchor
/// reference plus `anchoredPosition`, and the point the node's rotation and scale turn about.
///
/// Layout writes the node's local x and y; the node's local rotation and scale stay the author's.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  static const FieldTable<RectTransform>& Fields();  ///< see RegisterUiComponents

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;       ///< layout units from the anchor reference to the pivot
  Vec2 sizeDelta{100, 100};    ///< layout units added to the anchors' span

  /// The element's rectangle around its pivot, as of the last layout.
  const LayoutRect& Rect() const { return rect_; }
  float Width() const { return rect_.width; }
  float Height() const { return rect_.height; }

  /// Lower-left and upper-right corners' offsets from their anchors (the stretched form).
  Vec2 OffsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 OffsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
  }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  /// Changes the height, keeping the anchors, pivot and position.
  void SetHeight(float height);

  /// Places the element in a parent rectangle (in the parent's own plane) and writes the node's
  /// local x and y. Children are not touched (UiCanvas lays out the tree from the top).
  void Layout(const LayoutRect& parent);
  /// The root of a surface: a rectangle of the given size with its lower left at the node.
  void LayoutAsRoot(Vec2 size);

  /// Corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vec3, 4> WorldCorners() const;
  /// Mean of the four world corners.
  Vec3 WorldCenter() const;
  /// A world point in the element's own plane (z dropped), relative to its pivot.
  Vec2 WorldToLocal(const Vec3& world) const;

 private:
  LayoutRect rect_{-50, -50, 100, 100};
  Vec2 anchorSpan_;  ///< the anchors' span in the parent, as of the last layout
};

}  // namespace gv
