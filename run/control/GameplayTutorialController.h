#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "run/skater/Player.h"
#include "tutorial/TutorialEnvironmentController.h"
#include "tutorial/TutorialRun.h"
#include "tutorial/TutorialState.h"

namespace gv {

class ComponentRegistry;
class Node;

/// The tutorial's run: the practice skater on the hand-built course, without streaming,
/// difficulty, rivals or travelled distance. The step screens drive it: they pause it at the
/// course's markers while they teach a gesture, forward the gestures to the skater through the
/// input entry points, and put the skater back to try a stretch again after a crash (the plain
/// revive, 55 units back), at a restart point of the course, or at a mistake zone's restart point.
class GameplayTutorialController final : public ComponentOf<GameplayTutorialController>, public TutorialRun {
 public:
  static constexpr std::string_view kTypeName = "GameplayTutorialController";
  /// The scene references, node paths from the scene root.
  static const FieldTable<GameplayTutorialController>& Fields();
  /// Units the plain revive moves the course forward, so the skater retries from that far back.
  static constexpr float kReviveDistance = 55.0f;

  ~GameplayTutorialController() override;

  /// The controller registered by Setup, or nullptr before.
  static GameplayTutorialController* Shared();

  // ---- authored on the tutorial's scene ----
  CompRef<Player> player;
  CompRef<TutorialEnvironmentController> environmentController;
  NodeRef cameraPivot;  ///< the camera rig; its first child is the camera

  // ---- state the step screens read and set ----
  TutorialState tutorialState = TutorialState::Steer;
  /// Set when the skater was put back or a step began; the step screen clears it and starts its
  /// sub-state again.
  bool shouldRestartTutorialStep = false;

  bool IsPaused() const { return isPaused; }
  /// Factor on the skater's step: eases to 0 while paused and back to 1 otherwise.
  float GameTimeScale() const { return gameTimeScale; }
  /// The player's reduced motion: the view keeps facing down the course.
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  // ---- lifecycle ----
  void Setup() override;
  void FixedUpdateFrame() override;

  // ---- the tutorial ----
  /// A fresh course and skater, resumed, at the first step's state.
  void ResetTutorial();
  void StartTutorial() { tutorialState = TutorialState::Start; }
  /// A step begins (or returns from help): its state, and the skater held still.
  void StartState(TutorialState newState);
  /// A step opens: the markers ahead are armed again, and the step starts its sub-state anew.
  void NextStep();
  /// `abrupt`: the skater stops at once; otherwise time eases down to a stop within half a second.
  void PauseTutorial(bool abrupt);
  void ResumeTutorial();

  // ---- putting the skater back ----
  /// After a crash: the course moves kReviveDistance forward, the skater keeps its x and y.
  void ReviveTutorial();
  /// At a restart point of the course ("__Start", "__Jump").
  void ReviveTutorial(const Node& point);
  /// At a mistake zone's restart point (its position plus its resetOffset).
  void ReviveTutorial(const TutorialErrorSensor& errorSensor) override;

  // ---- input, from the step screens ----
  void UpdateHorizontalInput(float input);
  void UpdateHorizontalInputNormalized(float input);
  void MovePlayerUp();
  void MovePlayerDown();
  void PerformKickTrick(Player::TrickDirection trick);
  void PerformManual();
  void PerformGrabTrick(Player::TrickDirection trick);
  void CancelGrab();
  void Stumble();
  void Land();

  void OnDestroy() override;

 private:
  /// Steps 1 to 5 of putting the skater back: onto (point.x, point.y, 0) with the course shifted
  /// by courseShiftZ, the coins kept, the markers ahead armed again.
  void PutSkaterBack(const Vec3& point, float courseShiftZ);
  /// Steering is taken on the ground, and in the air only on the drone board.
  bool AcceptsSteering() const;
  void FollowWithCamera(float s, Player& skater);
  void Unsubscribe();

  bool isPaused = false;
  float gameTimeScale = 1.0f;
  bool reducedMotion_ = false;

  /// The handler on the skater's scene shift; a copied controller has none until its own Setup.
  struct Subscriptions {
    CompRef<Player> skater;
    EventToken sceneShouldMove = 0;
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
  };
  Subscriptions subscriptions_;
};

/// Registers the GameplayTutorialController and the tutorial course's components.
void RegisterTutorialRunComponents(ComponentRegistry& registry);

}  // namespace gv
