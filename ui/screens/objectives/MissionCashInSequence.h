#pragma once

#include <array>
#include <functional>

#include "progression/MissionsController.h"

namespace gv {

class MissionsItemPanel;

/// The steps of a cash-in, one second each.
enum class MissionCompleteAnimationState { CoinFlow = 0, MissionExit = 1, MissionEnter = 2, EndDelay = 3, None = 4 };

/// The cash-in of completed missions on a mission screen: a pause while the coins flow, the
/// completed panels slide out sideways by the off-screen width, their rewards are paid and new
/// missions drawn, the new panels slide back in, and a last pause. Panels keep their height.
class MissionCashInSequence {
 public:
  using Panels = std::array<MissionsItemPanel*, MissionsController::MISSION_COUNT>;

  bool missionsComplete = false;  ///< the sequence runs
  float newMissionTimer = 0.0f;   ///< seconds left in the current step
  MissionCompleteAnimationState missionAnimationState = MissionCompleteAnimationState::None;

  /// Starts the sequence when any mission is complete, marking the panels that will be replaced;
  /// otherwise does nothing.
  void StartIfMissionComplete(const Panels& panels);

  /// One frame of the sequence. onScreenX is where the panels rest, slideWidth how far they
  /// leave. cashedIn runs once the rewards are paid (the screen shows the new missions), ended
  /// when the last pause is over.
  void Step(float frameTime, const Panels& panels, float onScreenX, float slideWidth,
            const std::function<void()>& cashedIn, const std::function<void()>& ended);

 private:
  /// Counts the step's second down; true when it ran out, which starts the next step.
  bool CountDown(float frameTime, MissionCompleteAnimationState next);
  static void MovePanel(MissionsItemPanel& panel, float x);
};

}  // namespace gv
