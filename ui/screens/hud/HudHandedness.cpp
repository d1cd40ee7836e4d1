/*
 * Places HUD panels for the right or left hand from recorded placements. Record must run while the
 * panels still stand as authored; Apply starts from those values, so repeated calls do not add up.
 * OnHandSide follows the hand of the last Apply.
 */
#include "ui/screens/hud/HudHandedness.h"

#include "core/scene/Node.h"
#include "ui/framework/FocusableView.h"

namespace gv {

void HudHandedness::Record(std::initializer_list<RectTransform*> panels) {
  for (RectTransform* rect : panels) {
    if (rect == nullptr) continue;
    placements_.push_back({CompRef<RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->anchoredPosition});
  }
}

void HudHandedness::Apply(bool leftHanded) {
  // Set first, because OnHandSide below reads it.
  leftHanded_ = leftHanded;
  for (const Placement& authored : placements_) {
    RectTransform* rect = authored.rect.Get();
    if (rect == nullptr) continue;
    rect->anchorMin = authored.anchorMin;
    rect->anchorMax = authored.anchorMax;
    rect->anchoredPosition = authored.position;
    if (leftHanded) {
      // Min and max trade places to stay in order: 0.1 ... 0.3 becomes 0.7 ... 0.9.
      rect->anchorMin.x = 1.0f - authored.anchorMax.x;
      rect->anchorMax.x = 1.0f - authored.anchorMin.x;
    }
    rect->anchoredPosition = OnHandSide(*rect, authored.position);
    if (FocusableView* view = rect->GetNode().GetComponent<FocusableView>()) {
      view->startPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    }
  }
}

// With pivot x 0, width 100 and authored x 20 the left hand's x is -120, which leaves the right
// edge 20 from the anchor.
Vec2 HudHandedness::OnHandSide(const RectTransform& rect, Vec2 authored) const {
  if (!leftHanded_) return authored;
  // The mirrored left edge is the authored right edge seen from the other side.
  return {-authored.x + (2.0f * rect.pivot.x - 1.0f) * rect.sizeDelta.x, authored.y};
}

}  // namespace gv
