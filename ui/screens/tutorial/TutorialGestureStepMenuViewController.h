#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "run/skater/Player.h"
#include "tutorial/TutorialEnvironmentController.h"
#include "tutorial/TutorialState.h"
#include "ui/screens/tutorial/TutorialStepMenuViewController.h"
#include "ui/screens/tutorial/TutorialSubStates.h"

namespace gv {

/// How a gesture step reads the finger.
struct GestureRules {
  float doubleTapThreshold = 0.5f;      ///< seconds in which a second tap makes a double tap
  float swipeDistanceThreshold = 0.05f;  ///< screen widths a swipe must exceed
  float holdDelay = 0.2f;                ///< seconds a still finger must stay down to count as a hold
  float swipeTime = 0.2f;                ///< seconds a swipe must last before it grabs
};

/// A step that teaches a move in the air (jump and slam, kick flip, grab, manual). Its sub-state
/// starts in Run; the course's markers switch it to the move asked for, the step pauses the
/// tutorial while its instruction panel shows, and the right gesture sets it back to Air.
template <typename SubTutorialState>
class TutorialGestureStepMenuViewController : public TutorialStepMenuViewController {
 public:
  Outlet<RectTransform> jumpDialog{"Jump Dialog"};

  int trickCount = 0;
  float doubleTapTimer = 0.0f;
  int doubleTapCounter = 0;
  std::optional<Vec2> swipeStartLocation;  ///< screen pixels; set by a touch that began in the air
  float inputStartTime = 0.0f;
  bool isTapAndHold = false;
  float tapAndHoldDelay = 0.0f;
  bool isTouchDown = false;
  float tapSwipeTimer = 0.0f;
  bool didGrabTrick = false;
  SubTutorialState state = SubTutorialState::Run;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void ReturnToHelp() override;
  void OnDestroy() override;

 protected:
  virtual GestureRules Rules() const = 0;
  /// The step's instruction panels with the sub-state each one belongs to.
  virtual std::vector<std::pair<RectTransform*, SubTutorialState>> InstructionPanels() const = 0;
  /// The sub-state a passed course marker asks for on this step, if any.
  virtual std::optional<SubTutorialState> SubStateFor(TutorialMarker marker) const = 0;
  /// Frame step 3 without a restart: what the sub-state asks of the tutorial.
  virtual void ActOnSubState() = 0;
  /// The hold panel waits for the skater to be on the ground as well.
  virtual bool HoldPanelNeedsGround() const { return true; }
  /// The help button puts the skater back even when it has not crashed.
  virtual bool HelpAlwaysRevives() const { return false; }
  /// Frame step 3 after a requested restart (the sub-state is already Run).
  virtual void OnRestart();

  void OpenSubState() override;
  void ResetCounters() override;
  void UpdateSubState() override;
  void ShowPanels() override;

  // ---- the touch ----
  /// Tracks the finger: where a touch began (and whether in the air), the hold and swipe
  /// timers, a swipe cut short by touching the ground, the finger followed along a rail.
  void TrackTouch(float frameTime);
  /// Swipe length from the swipe start to the finger, in screen widths; 0 without a swipe.
  float SwipeDistance() const;
  Player::TrickDirection SwipeDirection() const;
  /// A swipe in the air beyond the threshold, held past the swipe time, grabs the board once.
  bool GrabOnSwipe();
  /// A still finger held past the hold delay in the air makes the skater slam down, when allowed.
  void SlamOnHold(float frameTime, bool allowed);

  // ---- the tutorial ----
  static bool Landed();
  /// The paused tutorial has slowed down enough for the gesture to be taken.
  static bool Slowed();
  static void EasePause();
  static void Resume();
  /// Resumes, and on landing sets the sub-state.
  void ResumeUntilLanding(SubTutorialState onLanding);
  /// The skater rides on and the finger is read.
  void RideOn();
  /// The tutorial eases to a stop while the step waits for its gesture; the finger is read at
  /// once, or with `whenSlowed` only once the tutorial has slowed down.
  void WaitForGesture(bool whenSlowed);
  /// A lifted finger: no touch or swipe in progress.
  void EndTouch();

 private:
  void OnMarkerPassed(TutorialMarker marker);

  CompRef<TutorialEnvironmentController> course_;
  ScreenEventToken markerToken_;
};

extern template class TutorialGestureStepMenuViewController<JumpSubTutorialState>;
extern template class TutorialGestureStepMenuViewController<KickFlipSubTutorialState>;
extern template class TutorialGestureStepMenuViewController<GrabTrickSubTutorialState>;
extern template class TutorialGestureStepMenuViewController<ManualSubTutorialState>;

}  // namespace gv
