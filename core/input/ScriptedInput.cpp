/*
 * Keeps timed input events and pushes those that are due, with next_ marking the first one not yet
 * sent. Add only notes an event that arrives out of order; Feed sorts before sending.
 */
#include "core/input/ScriptedInput.h"

#include <algorithm>

namespace gv {

void ScriptedInput::Add(double time, InputEvent event) {
  if (!events_.empty() && time < events_.back().time) sorted_ = false;
  events_.push_back({time, std::move(event)});
}

void ScriptedInput::Tap(double time, Vec2 position, double holdSeconds) {
  Add(time, {InputEvent::Kind::PointerDown, position, {}, 0});
  Add(time + holdSeconds, {InputEvent::Kind::PointerUp, position, {}, 0});
}

void ScriptedInput::Swipe(double time, Vec2 from, Vec2 to, double seconds, int moves) {
  Add(time, {InputEvent::Kind::PointerDown, from, {}, 0});
  for (int i = 1; i <= moves; ++i) {
    // Four moves over 1 second fall at 0.25, 0.5, 0.75 and 1; the release shares that last time.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Add(time + seconds * t, {InputEvent::Kind::PointerMove, from + (to - from) * t, {}, 0});
  }
  Add(time + seconds, {InputEvent::Kind::PointerUp, to, {}, 0});
}

void ScriptedInput::Feed(Input& input, double now) {
  if (!sorted_) {
    // Sorts only the unsent tail, so nothing is sent twice; stability keeps a swipe's release
    // behind its last move.
    std::stable_sort(events_.begin() + static_cast<long>(next_), events_.end(),
                     [](const Timed& a, const Timed& b) { return a.time < b.time; });
    sorted_ = true;
  }
  while (next_ < events_.size() && events_[next_].time <= now) {
    input.Push(events_[next_].event);
    ++next_;
  }
}

}  // namespace gv
