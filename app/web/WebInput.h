#pragma once

#include <optional>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "core/input/Input.h"
#include "core/input/PhysicalControls.h"

namespace gv::web {

/// Turns the page's events into the game's input: the first touch (or the left mouse button) is
/// the primary pointer, in canvas pixels with the origin at the lower left and y up; the touch
/// count follows every finger; the keyboard and the Gamepad API drive the named inputs through
/// the player's bindings as in the native window (a button is held while any device holds it;
/// axes add up and are clamped); page visibility and window focus become background and focus events.
class WebInput {
 public:
  /// Registers the callbacks on `canvasSelector` and the window; events go to `input`.
  WebInput(Input& input, const char* canvasSelector);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// Reads the gamepads and sends the named inputs that changed since the last call. Once a frame.
  void Poll();

  /// The canvas's drawing-buffer size and its size on the page in CSS pixels, for mapping event
  /// positions. Kept current by the front end.
  void SetCanvasGeometry(int pixelWidth, int pixelHeight, double cssWidth, double cssHeight);

  /// Called with true/false when the page is hidden/shown and when the window loses/gains focus,
  /// after the event was queued; the front end runs a frame at once so the game reacts even though
  /// a hidden page gets no more animation frames.
  void SetLifecycleListener(void (*listener)(void* user), void* user);

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);

  /// A key that types a character (or erases one) as text input.
  void PushTyped(const EmscriptenKeyboardEvent& event);
  Vec2 ToCanvasPixels(long targetX, long targetY) const;
  void PushPointer(InputEvent::Kind kind, Vec2 position);
  void PushLifecycle(InputEvent::Kind kind, bool value);
  /// The sticks and d-pads as named axes; the held buttons of every pad go to `buttons`.
  NamedControls GamepadControls(PadButtonStates& buttons) const;

  Input& input_;
  const char* canvasSelector_;
  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
  double cssWidth_ = 1;
  double cssHeight_ = 1;
  std::optional<long> primaryTouch_;  ///< identifier of the touch acting as the pointer
  bool mouseHeld_ = false;
  std::vector<std::string> keysHeld_;  ///< codes of the game's keys held now
  PhysicalControls controls_;
  void (*lifecycleListener_)(void*) = nullptr;
  void* lifecycleUser_ = nullptr;
};

}  // namespace gv::web
