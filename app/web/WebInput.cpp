/*
 * Turns browser events into the game's input events and samples gamepads once per Poll(). Touch,
 * mouse, text, focus and visibility are pushed to Input inside the browser's callbacks, while keys
 * only update a held list that Poll() hands on with the pad state. Pointer positions depend on the
 * last SetCanvasGeometry() call, so it must follow each canvas resize. One touch or the left mouse
 * button drives the pointer.
 */
#include "app/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "core/math/MathUtil.h"

namespace gv::web {

namespace {

// Button indices of the Gamepad API's standard mapping.
// The standard mapping's buttons in the order of PadButton.
constexpr int kPadButtons[kPadButtonCount] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
// The direction pad is read as a pair of axes in GamepadControls(), so it stays out of the table
// above.
constexpr int kPadUp = 12, kPadDown = 13, kPadLeft = 14, kPadRight = 15;
constexpr float kStickDeadZone = 0.2f;

// Values past the dead zone are not rescaled: 0.15 gives 0, but 0.25 stays 0.25.
float DeadZoned(double value) {
  const auto v = static_cast<float>(value);
  return std::fabs(v) < kStickDeadZone ? 0.0f : Clamp(v, -1.0f, 1.0f);
}

}  // namespace

WebInput::WebInput(Input& input, const char* canvasSelector) : input_(input), canvasSelector_(canvasSelector) {
  // Each callback gets this as its user pointer, so the object must stay at one address while
  // registered. Pointer events are taken from the canvas, but keys and focus from the window, so
  // keys arrive whichever page element has the focus.
  emscripten_set_touchstart_callback(canvasSelector_, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvasSelector_, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvasSelector_, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvasSelector_, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvasSelector_, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvasSelector_, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(canvasSelector_, this, EM_TRUE, OnMouse);
  emscripten_set_mouseleave_callback(canvasSelector_, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
}

WebInput::~WebInput() {
  // Removes every handler registered through Emscripten's HTML5 API, not just the ones set above.
  emscripten_html5_remove_all_event_listeners();
}

void WebInput::SetCanvasGeometry(int pixelWidth, int pixelHeight, double cssWidth, double cssHeight) {
  // Sizes of zero or less become 1, since ToCanvasPixels() divides by the CSS size.
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
  cssWidth_ = cssWidth > 0 ? cssWidth : 1;
  cssHeight_ = cssHeight > 0 ? cssHeight : 1;
}

void WebInput::SetLifecycleListener(void (*listener)(void*), void* user) {
  lifecycleListener_ = listener;
  lifecycleUser_ = user;
}

// Scales CSS pixels to canvas pixels and flips y, as the game measures up from the bottom. On an
// 800x600 CSS canvas with 1600x1200 pixels, (100, 50) becomes (200, 1100).
Vec2 WebInput::ToCanvasPixels(long targetX, long targetY) const {
  const double x = static_cast<double>(targetX) * pixelWidth_ / cssWidth_;
  const double yDown = static_cast<double>(targetY) * pixelHeight_ / cssHeight_;
  return {static_cast<float>(x), static_cast<float>(pixelHeight_ - yDown)};
}

void WebInput::PushPointer(InputEvent::Kind kind, Vec2 position) {
  InputEvent event;
  event.kind = kind;
  event.position = position;
  input_.Push(event);
}

void WebInput::PushLifecycle(InputEvent::Kind kind, bool value) {
  InputEvent event;
  event.kind = kind;
  event.value = value ? 1.0f : 0.0f;
  input_.Push(event);
  // Called after the push because the listener may run a game frame at once, and that frame has to
  // find the event in the queue.
  if (lifecycleListener_ != nullptr) lifecycleListener_(lifecycleUser_);
}

// Follows one finger as the pointer and reports the number of fingers down after every event. A
// cancelled touch ends like a lifted one, so the pointer does not stay pressed.
EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  const bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
  int stillDown = 0;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // A finger being lifted is still listed, marked as changed. With two down and one lifting, the
    // list holds two and the count is 1.
    if (!(ending && touch.isChanged)) ++stillDown;
    if (!touch.isChanged) continue;
    const Vec2 position = in.ToCanvasPixels(touch.targetX, touch.targetY);
    // Further fingers are counted but do not move the pointer. When the first lifts, one already
    // down does not take over; the next touch start does.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !in.primaryTouch_) {
      in.primaryTouch_ = touch.identifier;
      in.PushPointer(InputEvent::Kind::PointerDown, position);
    } else if (in.primaryTouch_ && *in.primaryTouch_ == touch.identifier) {
      in.PushPointer(ending ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove, position);
      if (ending) in.primaryTouch_.reset();
    }
  }
  InputEvent count;
  count.kind = InputEvent::Kind::TouchCount;
  count.value = static_cast<float>(stillDown);
  in.input_.Push(count);
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  const Vec2 position = in.ToCanvasPixels(event->targetX, event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0 || in.mouseHeld_) return EM_FALSE;
      in.mouseHeld_ = true;
      in.PushPointer(InputEvent::Kind::PointerDown, position);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (in.mouseHeld_) in.PushPointer(InputEvent::Kind::PointerMove, position);
      return EM_FALSE;
    default:  // up, or leaving the canvas while held
      // Leaving the canvas ends the press whatever the button, because a release outside it would
      // not reach this handler. Coming back with the button still down needs a new press.
      if (!in.mouseHeld_ || (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button != 0)) return EM_FALSE;
      in.mouseHeld_ = false;
      in.PushPointer(InputEvent::Kind::PointerUp, position);
      return EM_TRUE;
  }
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  // The code names the physical key, whatever the layout, and serves the bindings; PushTyped()
  // uses the key's text instead. The length is bounded by the array size.
  const std::string code(event->code, strnlen(event->code, sizeof event->code));
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    // Comes before the held-key test, so the browser's repeats of a held key type again.
    in.PushTyped(*event);
    // While a screen takes typed text, the typing keys only type (their releases still count).
    const bool typing = code.starts_with("Key") || code.starts_with("Digit") || code == "Space" || code == "Backspace";
    // Returns before the key joins the held list. Releases skip this block, so a key held since
    // before text entry began is still let go.
    if (typing && in.input_.WantsTextEntry()) return EM_FALSE;
  }
  if (!ControlBindings::IsKnownKey(code)) return EM_FALSE;
  const auto held = std::find(in.keysHeld_.begin(), in.keysHeld_.end(), code);
  // Repeated key-down events find the key already listed, so it is held once and a single erase on
  // release is enough.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && held == in.keysHeld_.end()) in.keysHeld_.push_back(code);
  if (type == EMSCRIPTEN_EVENT_KEYUP && held != in.keysHeld_.end()) in.keysHeld_.erase(held);
  // The game's keys (Space and the arrows would scroll the page) and, while a new binding is
  // awaited, every key; the others stay the browser's.
  return in.input_.ListeningForBinding() || in.input_.Bindings().IsBound(code) ? EM_TRUE : EM_FALSE;
}

void WebInput::PushTyped(const EmscriptenKeyboardEvent& event) {
  // A shortcut types nothing (Ctrl+V arrives as the page's paste event).
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  // The key's text is UTF-8. A byte of 0xC0 or above starts a character of several bytes, so "é"
  // passes whole, while "Shift" is longer than one byte and starts with ASCII, so it is dropped.
  const std::string_view key(event.key, strnlen(event.key, sizeof event.key));
  std::string text;
  if (key == "Backspace") {
    text.push_back(Input::kErase);
  } else if ((key.size() == 1 && key[0] >= ' ' && key[0] != 0x7F) ||
             (!key.empty() && static_cast<unsigned char>(key[0]) >= 0xC0)) {
    // One character; named keys ("Shift", "ArrowUp") are words of ASCII letters.
    text = std::string(key);
  }
  if (!text.empty()) input_.Push({InputEvent::Kind::Text, {}, std::move(text), 0});
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebInput*>(self)->PushLifecycle(InputEvent::Kind::Background, event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebInput*>(self)->PushLifecycle(InputEvent::Kind::Focus, type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

// Merges all connected pads into one: a button counts as pressed if any pad presses it, and axes
// add up within -1 to 1, so sticks at 0.75 and 0.5 give 1. The buttons are only ever switched on
// here, so the caller passes them cleared.
NamedControls WebInput::GamepadControls(PadButtonStates& buttons) const {
  NamedControls pads;
  // The browser's pad state has to be sampled before any pad's status is read; if that fails, the
  // axes go back untouched.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return pads;
  const int count = emscripten_get_num_gamepads();
  for (int index = 0; index < count; ++index) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    // A pad with fewer buttons than the standard mapping reads the others as not pressed.
    const auto pressed = [&pad](int button) { return button < pad.numButtons && pad.digitalButton[button] != 0; };
    for (size_t b = 0; b < kPadButtonCount; ++b) buttons[b] = buttons[b] || pressed(kPadButtons[b]);
    const auto add = [&pads](std::string_view name, float value) {
      float& axis = pads.axes[input::AxisIndex(name)];
      axis = Clamp(axis + value, -1.0f, 1.0f);
    };
    // The Gamepad API's sticks point y down; the game's axes point up.
    if (pad.numAxes >= 2) {
      add(input::kGamepadX, DeadZoned(pad.axis[0]));
      add(input::kGamepadY, -DeadZoned(pad.axis[1]));
    }
    // Opposite directions pressed together cancel to 0.
    add(input::kGamepadDX, (pressed(kPadRight) ? 1.0f : 0.0f) - (pressed(kPadLeft) ? 1.0f : 0.0f));
    add(input::kGamepadDY, (pressed(kPadUp) ? 1.0f : 0.0f) - (pressed(kPadDown) ? 1.0f : 0.0f));
  }
  return pads;
}

void WebInput::Poll() {
  PadButtonStates padButtons{};
  // Must run before the call below, since it also fills padButtons.
  const NamedControls padAxes = GamepadControls(padButtons);
  controls_.Poll(keysHeld_, padButtons, padAxes, input_);
}

}  // namespace gv::web
