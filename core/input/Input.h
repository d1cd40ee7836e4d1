#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "core/input/ControlBindings.h"
#include "core/input/InputNames.h"
#include "core/math/Vec2.h"

namespace gv {

/// One thing a front end observed. Positions are in pixels with the origin at the lower left
/// and y up.
struct InputEvent {
  enum class Kind {
    PointerDown, PointerMove, PointerUp, TouchCount, ButtonDown, ButtonUp, Axis, Focus, Background,
    KeyPressed,        ///< a physical key went down; name: its code ("KeyJ")
    PadButtonPressed,  ///< a gamepad button went down; name: its id ("LB")
    Text,              ///< characters typed or pasted; name: the text (UTF-8)
  };
  Kind kind = Kind::PointerMove;
  Vec2 position;
  std::string name;  ///< button or axis name, the physical key or pad button, or the text
  float value = 0;   ///< axis value, touch count, or 1/0 for focus (gained/lost) and background (entered/left)
};

/// The input state the game reads during a frame. Front ends and scripts Push() events at any
/// time; BeginFrame() applies them in order, so presses and releases within one frame are both
/// seen (a quick tap reads as pressed and released in the same frame).
class Input {
 public:
  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  void BeginFrame();

  // ---- primary pointer (first touch or the mouse) ----
  bool PointerPressed() const { return pointerPressed_; }    ///< went down this frame
  bool PointerHeld() const { return pointerHeld_; }          ///< is down now
  bool PointerReleased() const { return pointerReleased_; }  ///< went up this frame
  Vec2 PointerPosition() const { return pointerPosition_; }
  int TouchCount() const { return touchCount_; }

  // ---- named buttons and axes ----
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  float GetAxis(std::string_view name) const;

  // ---- the keys and pad buttons behind the named inputs ----
  /// Which keys and pad buttons drive the named inputs; front ends read it at every poll.
  const ControlBindings& Bindings() const { return bindings_; }
  void SetBindings(ControlBindings bindings) { bindings_ = std::move(bindings); }
  /// While set, front ends drive no named input, so the key or button the player presses to
  /// rebind an action does nothing else; keys still held when it ends stay quiet until released.
  void SetListeningForBinding(bool listening) { listeningForBinding_ = listening; }
  bool ListeningForBinding() const { return listeningForBinding_; }
  /// The code of a key that went down this frame; empty when none did.
  const std::string& PressedKey() const { return pressedKey_; }
  /// A gamepad button that went down this frame.
  std::optional<PadButton> PressedPadButton() const { return pressedPad_; }

  // ---- text ----
  /// What was typed or pasted this frame, in order. Each kErase in it stands for the erase key
  /// (backspace) pressed at that point.
  const std::string& TypedText() const { return typedText_; }
  static constexpr char kErase = '\b';
  /// A screen that takes typed text asks for it every frame it wants it. Until the next frame
  /// begins, the front ends keep the keys that type (letters, digits, space and backspace) from
  /// driving the named buttons and axes, so a typed "J" does not press a button too.
  void RequestTextEntry() { textEntryRequested_ = true; }
  bool WantsTextEntry() const { return textEntryRequested_; }

  // ---- application state ----
  bool HasFocus() const { return hasFocus_; }
  bool InBackground() const { return inBackground_; }
  /// Raised from BeginFrame with true when focus is regained, false when it is lost.
  Event<bool> FocusChanged;
  /// Raised with true when the app goes to the background, false when it comes back.
  Event<bool> BackgroundChanged;

  static Input& Shared();
  static void Install(Input* input);

 private:
  struct ButtonState {
    bool down = false;
    bool held = false;
    bool up = false;
  };

  std::deque<InputEvent> queue_;
  bool pointerPressed_ = false;
  bool pointerHeld_ = false;
  bool pointerReleased_ = false;
  Vec2 pointerPosition_;
  int touchCount_ = 0;
  std::array<ButtonState, input::kButtons.size()> buttons_{};
  std::array<float, input::kAxes.size()> axes_{};
  ControlBindings bindings_ = ControlBindings::Defaults();
  bool listeningForBinding_ = false;
  std::string pressedKey_;
  std::optional<PadButton> pressedPad_;

  std::string typedText_;
  bool textEntryRequested_ = false;
  bool hasFocus_ = true;
  bool inBackground_ = false;
};

}  // namespace gv
