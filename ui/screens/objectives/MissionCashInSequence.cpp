/*
 * Runs a timed state machine that StartIfMissionComplete() arms and Step() advances once a frame,
 * with CountDown() owning the timer and the change of state. The isBeingReplaced marks carry the
 * choice of panels across the cash-in, because IsMissionComplete() answers for the new missions
 * afterwards.
 */
#include "ui/screens/objectives/MissionCashInSequence.h"

#include "core/math/MathUtil.h"
#include "core/ui/RectTransform.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

namespace {
// The slides use the seconds left directly as a fraction from 1 to 0, so they rely on this being
// 1. At 2 the panels would stand still for the first second, while Clamp01 holds the fraction at
// 1.
constexpr float kStepLength = 1.0f;  ///< seconds
}  // namespace

void MissionCashInSequence::StartIfMissionComplete(const Panels& panels) {
  const MissionsController& missions = MissionsController::Shared();
  bool anyComplete = false;
  for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) anyComplete |= missions.IsMissionComplete(i);
  if (!anyComplete) return;
  for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) {
    // Written for complete and incomplete slots alike, so no mark from an earlier run survives.
    if (MissionsItemPanel* panel = panels[static_cast<size_t>(i)]) panel->isBeingReplaced = missions.IsMissionComplete(i);
  }
  missionAnimationState = MissionCompleteAnimationState::CoinFlow;
  newMissionTimer = kStepLength;
  missionsComplete = true;
}

bool MissionCashInSequence::CountDown(float frameTime, MissionCompleteAnimationState next) {
  newMissionTimer -= frameTime;
  if (newMissionTimer > 0.0f) return false;
  // The next step gets its full second and the overshoot is dropped: with 0.02 s left, a frame of
  // 0.05 s still starts it at 1 s. One call therefore ends at most one step, however long the
  // frame.
  newMissionTimer = kStepLength;
  missionAnimationState = next;
  return true;
}

void MissionCashInSequence::MovePanel(MissionsItemPanel& panel, float x) {
  if (RectTransform* rect = panel.rectTransform.Get()) rect->anchoredPosition.x = x;
}

void MissionCashInSequence::Step(float frameTime, const Panels& panels, float onScreenX, float slideWidth,
                                 const std::function<void()>& cashedIn, const std::function<void()>& ended) {
  if (!missionsComplete) return;
  MissionsController& missions = MissionsController::Shared();
  switch (missionAnimationState) {
    case MissionCompleteAnimationState::CoinFlow:
      CountDown(frameTime, MissionCompleteAnimationState::MissionExit);
      break;
    case MissionCompleteAnimationState::MissionExit: {
      // When the step runs out, the timer is already back at 1 s. Used as t, that would put the
      // panels back at rest for a frame, hence the forced 0.
      const bool ranOut = CountDown(frameTime, MissionCompleteAnimationState::MissionEnter);
      // The step's last frame puts the panels fully out before the missions change.
      const float t = ranOut ? 0.0f : Clamp01(newMissionTimer);
      for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) {
        MissionsItemPanel* panel = panels[static_cast<size_t>(i)];
        if (panel != nullptr && missions.IsMissionComplete(i)) {
          // With the rest position at 0 and a width of 800, t = 0.75 gives 200 and t = 0 gives
          // 800.
          MovePanel(*panel, onScreenX + slideWidth - slideWidth * t);
        }
      }
      if (!ranOut) break;
      // Comes after the last slide position, which still needs IsMissionComplete() to name the old
      // missions. cashedIn follows the whole loop, so the screen does not read a half-changed set.
      for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) missions.CashInMission(i);
      if (cashedIn) cashedIn();
      break;
    }
    case MissionCompleteAnimationState::MissionEnter: {
      const bool ranOut = CountDown(frameTime, MissionCompleteAnimationState::EndDelay);
      const float t = ranOut ? 0.0f : Clamp01(newMissionTimer);
      for (MissionsItemPanel* panel : panels) {
        // The exit in reverse: with the same numbers, t = 0.25 gives 200 and t = 0 the rest
        // position.
        if (panel != nullptr && panel->isBeingReplaced) MovePanel(*panel, onScreenX + slideWidth * t);
      }
      break;
    }
    case MissionCompleteAnimationState::EndDelay:
      if (CountDown(frameTime, MissionCompleteAnimationState::None)) {
        for (MissionsItemPanel* panel : panels) {
          if (panel != nullptr) panel->isBeingReplaced = false;
        }
        if (ended) ended();
      }
      break;
    case MissionCompleteAnimationState::None:
      // Reached one Step() after the last pause ends, so missionsComplete is still true while
      // ended runs.
      missionsComplete = false;
      break;
  }
}

}  // namespace gv
