#include "ui/screens/tutorial/TutorialGestureHint.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"

namespace gv {

namespace {

constexpr float kPressedScale = 0.8f;

/// 0 ... 1 ... 0 over the part [start, end] of the loop, smooth at both ends.
float Bump(float u, float start, float end) {
  if (u <= start || u >= end) return 0.0f;
  const float x = (u - start) / (end - start);
  return 4.0f * x * (1.0f - x);
}

/// 0 before start, rising smoothly to 1 at end, 1 after.
float Ease(float u, float start, float end) {
  const float x = Clamp01((u - start) / (end - start));
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

const FieldTable<TutorialGestureHint>& TutorialGestureHint::Fields() {
  static const FieldTable<TutorialGestureHint> table{
      Field("gesture", &TutorialGestureHint::gesture, {"Hold", "Release", "Swipe", "Drag", "DoubleTap"}),
      Field("period", &TutorialGestureHint::period, kDurationRange),
      Field("distance", &TutorialGestureHint::distance, kLengthRange),
  };
  return table;
}

TutorialGestureHint::Pose TutorialGestureHint::PoseAt(float time) const {
  const float loop = std::max(period, 0.2f);
  const float u = std::fmod(std::max(time, 0.0f), loop) / loop;
  const float pressDepth = 1.0f - kPressedScale;
  Pose pose;
  switch (gesture) {
    case Gesture::Hold:
      // Comes down, stays pressed most of the loop, lifts at the end.
      pose.scale = 1.0f - pressDepth * (Ease(u, 0.0f, 0.15f) - Ease(u, 0.85f, 1.0f));
      break;
    case Gesture::Release:
      // Pressed, then lifts off and rises away.
      pose.scale = 1.0f - pressDepth * (1.0f - Ease(u, 0.3f, 0.4f));
      pose.offset = {0.0f, distance * Ease(u, 0.35f, 0.8f)};
      break;
    case Gesture::Swipe:
      // Presses, flicks up quickly, comes back up off the glass.
      pose.scale = 1.0f - pressDepth * (Ease(u, 0.0f, 0.1f) - Ease(u, 0.45f, 0.5f));
      pose.offset = {0.0f, distance * (Ease(u, 0.15f, 0.45f) - Ease(u, 0.6f, 1.0f))};
      break;
    case Gesture::Drag:
      // Pressed throughout, slides right, then left, then back to the middle.
      pose.scale = kPressedScale;
      pose.offset = {distance * trig::Sinf(6.2831853f * u), 0.0f};
      break;
    case Gesture::DoubleTap:
      // Two quick presses, then a rest.
      pose.scale = 1.0f - pressDepth * std::min(1.0f, 2.0f * (Bump(u, 0.0f, 0.2f) + Bump(u, 0.25f, 0.45f)));
      break;
  }
  return pose;
}

void TutorialGestureHint::OnFrame() {
  RectTransform* rect = GetNode().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  if (!placed_) {
    rest_ = rect->anchoredPosition;
    placed_ = true;
  }
  time_ += Time::Shared().FrameTime();
  const Pose pose = PoseAt(time_);
  rect->anchoredPosition = rest_ + pose.offset;
  GetNode().SetLocalScale({pose.scale, pose.scale, 1.0f});
}

}  // namespace gv
