/*
 * Drains the queued input events into per-frame state and answers queries by name from it.
 * BeginFrame first clears what lasts a single frame, such as presses, releases and typed text,
 * then applies the queue front to back; held buttons, axes and the pointer position carry over.
 * Button and axis names become array positions, and an unknown name reads as not pressed or 0.
 */
#include "core/input/Input.h"

#include <cassert>

namespace gv {

namespace {
Input* gSharedInput = nullptr;
}

Input& Input::Shared() {
  assert(gSharedInput != nullptr && "Input::Install must run first");
  return *gSharedInput;
}
// Stores the bare pointer without taking ownership, so the object must outlive every use through
// Shared.
void Input::Install(Input* input) { gSharedInput = input; }

void Input::BeginFrame() {
  pointerPressed_ = false;
  pointerReleased_ = false;
  pressedKey_.clear();
  pressedPad_.reset();
  typedText_.clear();
  textEntryRequested_ = false;
  for (auto& button : buttons_) {
    button.down = false;
    button.up = false;
  }
  while (!queue_.empty()) {
    // The event leaves the queue before it is handled, so one pushed while a focus or background
    // handler runs joins the back and is still applied in this call.
    const InputEvent event = std::move(queue_.front());
    queue_.pop_front();
    switch (event.kind) {
      case InputEvent::Kind::PointerDown:
        pointerPressed_ = true;
        pointerHeld_ = true;
        pointerPosition_ = event.position;
        // Fills in a count only when it is 0: after a TouchCount of 2, a PointerDown leaves it at
        // 2.
        if (touchCount_ == 0) touchCount_ = 1;
        break;
      case InputEvent::Kind::PointerMove:
        pointerPosition_ = event.position;
        break;
      case InputEvent::Kind::PointerUp:
        pointerReleased_ = true;
        pointerHeld_ = false;
        pointerPosition_ = event.position;
        touchCount_ = 0;
        break;
      case InputEvent::Kind::TouchCount:
        touchCount_ = static_cast<int>(event.value);
        break;
      case InputEvent::Kind::ButtonDown:
        if (const int i = input::ButtonIndex(event.name); i >= 0) {
          buttons_[i].down = !buttons_[i].held;
          buttons_[i].held = true;
        }
        break;
      case InputEvent::Kind::ButtonUp:
        if (const int i = input::ButtonIndex(event.name); i >= 0) {
          buttons_[i].up = buttons_[i].held;
          buttons_[i].held = false;
        }
        break;
      case InputEvent::Kind::Axis:
        if (const int i = input::AxisIndex(event.name); i >= 0) axes_[i] = event.value;
        break;
      case InputEvent::Kind::KeyPressed:
        pressedKey_ = event.name;
        break;
      case InputEvent::Kind::PadButtonPressed:
        pressedPad_ = ControlBindings::PadButtonFromId(event.name);
        break;
      case InputEvent::Kind::Focus: {
        const bool focused = event.value != 0.0f;
        if (focused != hasFocus_) {
          // Stored before raising, so a handler that calls HasFocus sees the new value; a repeat
          // of the current state raises nothing.
          hasFocus_ = focused;
          FocusChanged.Raise(focused);
        }
        break;
      }
      case InputEvent::Kind::Text:
        typedText_ += event.name;
        break;
      case InputEvent::Kind::Background: {
        const bool background = event.value != 0.0f;
        if (background != inBackground_) {
          inBackground_ = background;
          BackgroundChanged.Raise(background);
        }
        break;
      }
    }
  }
}

bool Input::GetButtonDown(std::string_view name) const {
  const int i = input::ButtonIndex(name);
  return i >= 0 && buttons_[i].down;
}
bool Input::GetButton(std::string_view name) const {
  const int i = input::ButtonIndex(name);
  return i >= 0 && buttons_[i].held;
}
bool Input::GetButtonUp(std::string_view name) const {
  const int i = input::ButtonIndex(name);
  return i >= 0 && buttons_[i].up;
}
float Input::GetAxis(std::string_view name) const {
  const int i = input::AxisIndex(name);
  return i >= 0 ? axes_[i] : 0.0f;
}

}  // namespace gv
