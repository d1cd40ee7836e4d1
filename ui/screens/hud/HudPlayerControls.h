#pragma once

#include <optional>

#include "core/math/Vec2.h"
#include "run/skater/Player.h"
#include "ui/framework/GamepadInputSource.h"

namespace gv {

class RunControlTarget;

/// The in-run gestures: turns the primary pointer and the gamepad into the run controller's
/// steering and action calls. A drag steers (relative: the finger's travel since the last frame
/// moves the steering position), releasing a touch jumps (an ollie on the ground, a flip in the
/// air), a second press within the double-tap window performs a manual, a swipe held in the air
/// grabs, and a still finger in the air drops onto what is below. With a gamepad, A jumps on
/// release, B plus the stick grabs, Y plus the stick down drops into a manual, and the stick
/// steers while the gamepad was the last device used.
class HudPlayerControls {
 public:
  enum class InputType { Touch = 0, GameController = 1 };

  struct Settings {
    float doubleTapThreshold = 0.5f;      ///< seconds in which a second press counts as a double tap
    float swipeDistanceThreshold = 0.05f;  ///< fraction of the screen width a swipe must exceed
    int grabTrickTypes = 4;                ///< sectors of the swipe circle
    float steeringInputFactor = 3.0f;      ///< steering position per screen width of drag
    float gameControllerSteeringInputFactor = 3.0f;  ///< steering position per second of full stick
  };

  /// The primary pointer as seen in one frame; positions in pixels, origin lower left, y up.
  struct Pointer {
    bool pressed = false;   ///< went down this frame
    bool held = false;      ///< is down at the end of the frame
    bool released = false;  ///< went up this frame
    Vec2 position;
  };

  HudPlayerControls(RunControlTarget& target, Settings settings);

  /// New sensitivities and thresholds, from the next frame on; the gesture under way goes on.
  void SetSettings(const Settings& settings) { settings_ = settings; }

  /// A frame of controls: the touch part, then the gamepad part. Does nothing once the skater
  /// has lost. `screenWidth` in pixels; `frameTime` in seconds.
  void UpdateFrame(const Pointer& pointer, float screenWidth, float frameTime);

  // Gamepad events, from a GamepadInputSource.
  void OnDirection(Vec2 direction, const GamepadInputSource& pad);
  void OnButtonTapped(GamepadButtonCode code);
  void OnButtonReleased(GamepadButtonCode code);

  /// The HUD opened (a run starts or resumes): the touch is forgotten, the double-tap count too.
  void DidOpen();
  /// Pausing, the revive offer: the next held frame begins a new touch.
  void ForgetTouch() { touchStartLocation.reset(); }
  void OnPlayerLost();
  void OnGameDidReset();

  /// The grab sector of a swipe or stick vector (dx, dy), y up: with four types a swipe to the
  /// left is 0, down 1, right 2 and up 3.
  static int SwipeSector(Vec2 swipe, int grabTrickTypes);

  InputType PrimaryInputSource() const { return primaryInputSource; }

 private:
  void RunTouch(const Pointer& pointer, float screenWidth, float frameTime);
  void CountDoubleTap(bool pressed, float frameTime);
  void BeginTouch(Vec2 pointer);
  void TrackHeldSwipe(Vec2 pointer, float screenWidth, float frameTime);
  void ReleaseTouch(Vec2 pointer, float screenWidth);
  void SteerWithTouch(Vec2 pointer, float screenWidth);
  void RunGamepad(float frameTime);

  RunControlTarget& target_;
  Settings settings_;

  InputType primaryInputSource = InputType::Touch;
  // Touch state; points in pixels.
  float doubleTapTimer = 0.0f;
  int doubleTapCounter = 0;
  std::optional<Vec2> touchStartLocation;
  std::optional<Vec2> touchStartLocationRaw;
  /// Where an airborne touch began; kept after the release (a later touch begun on the ground
  /// keeps the earlier point) and cleared only when the HUD opens.
  std::optional<Vec2> swipeStartLocation;
  Vec2 lastTouchLocation;
  bool isTouchDown = false;
  bool isTapAndHold = false;
  bool didGrabTrick = false;
  float tapAndHoldDelay = 0.0f;  ///< seconds before a still finger in the air drops
  float tapSwipeTimer = 0.0f;    ///< seconds before a swipe may grab
  // Gamepad state.
  Vec2 lastKnownJoystickDirection;
  bool wasJoystickSwipeUsed = false;
  std::optional<float> dropGamepadTimer;  ///< seconds until a held Y drops
};

}  // namespace gv
