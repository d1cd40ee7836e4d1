#pragma once

#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// The finger drawn on a tutorial instruction panel, acting out the gesture the panel asks for,
/// over and over: pressing down and staying (hold), lifting off (release), a quick flick up
/// (swipe), a slow drag across (drag, steer) or two quick taps (double tap). It moves its own
/// rectangle about the place it was laid out at and scales it to show the press; the loop runs
/// on the frame time, so it plays while the tutorial stands paused.
class TutorialGestureHint final : public ComponentOf<TutorialGestureHint> {
 public:
  static constexpr std::string_view kTypeName = "TutorialGestureHint";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<TutorialGestureHint>& Fields();

  enum class Gesture { Hold = 0, Release = 1, Swipe = 2, Drag = 3, DoubleTap = 4 };

  Gesture gesture = Gesture::Hold;
  float period = 1.4f;     ///< seconds of one loop, 0.2 or more
  float distance = 120.0f; ///< layout units the finger travels in swipes, drags and lifts

  /// Offset from the laid-out place (layout units) and scale of the finger at `time` seconds
  /// into the loop; the scale is 1 with the finger up and below 1 while it presses.
  struct Pose {
    Vec2 offset;
    float scale = 1.0f;
  };
  Pose PoseAt(float time) const;

  void OnFrame() override;

 private:
  float time_ = 0.0f;
  bool placed_ = false;
  Vec2 rest_;  ///< the laid-out anchored position
};

}  // namespace gv
