#pragma once

#include <initializer_list>
#include <vector>

#include "core/math/Vec2.h"
#include "core/scene/Refs.h"
#include "core/ui/RectTransform.h"

namespace gv {

/// The HUD's layout for the player's hand. The authored layout is the right hand's; the left
/// hand's mirrors the recorded panels across the screen's middle, so what sits under the right
/// thumb (the pre-run offers) comes under the left one, and what they make room for (the pause
/// button, the coin and item counters, the powerup timers) goes to the other side. The panels are
/// anchored at a point across the screen; their pivots stay, so what hangs off a panel's origin
/// (the item counter's camera) moves with it.
class HudHandedness {
 public:
  /// Takes the authored placement of each panel (null ones are left out).
  void Record(std::initializer_list<RectTransform*> panels);
  /// Places every recorded panel for the hand; a panel with a focus highlight rests there too.
  void Apply(bool leftHanded);
  bool LeftHanded() const { return leftHanded_; }
  /// An anchored position of `rect` as the right hand's layout has it, on the hand's side (the
  /// powerup timers, which the HUD places every frame).
  Vec2 OnHandSide(const RectTransform& rect, Vec2 authored) const;

 private:
  struct Placement {
    CompRef<RectTransform> rect;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 position;
  };
  std::vector<Placement> placements_;
  bool leftHanded_ = false;
};

}  // namespace gv
