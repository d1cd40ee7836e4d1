/*
 * Compares each polled snapshot with the previous one and pushes an event for every difference, so
 * an unchanged control adds nothing to the queue.
 */
#include "core/input/InputMapper.h"

#include <string>

#include "core/math/MathUtil.h"

namespace gv {

void InputMapper::Apply(const NamedControls& now, Input& input) {
  for (size_t i = 0; i < now.buttons.size(); ++i) {
    if (now.buttons[i] == last_.buttons[i]) continue;
    InputEvent event;
    event.kind = now.buttons[i] ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.name = std::string(input::kButtons[i]);
    input.Push(event);
  }
  for (size_t i = 0; i < now.axes.size(); ++i) {
    if (now.axes[i] == last_.axes[i]) continue;
    InputEvent event;
    event.kind = InputEvent::Kind::Axis;
    event.name = std::string(input::kAxes[i]);
    event.value = now.axes[i];
    input.Push(event);
  }
  // Replaced only after both loops, which need the previous snapshot.
  last_ = now;
}

NamedControls InputMapper::Combine(const NamedControls& a, const NamedControls& b) {
  NamedControls out;
  for (size_t i = 0; i < out.buttons.size(); ++i) out.buttons[i] = a.buttons[i] || b.buttons[i];
  // Opposite directions cancel, and a sum past the range is cut: 0.75 and 0.5 give 1.25, which
  // becomes 1.
  for (size_t i = 0; i < out.axes.size(); ++i) out.axes[i] = Clamp(a.axes[i] + b.axes[i], -1.0f, 1.0f);
  return out;
}

}  // namespace gv
