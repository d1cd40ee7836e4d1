#pragma once

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "course/RunContext.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/SkaterActions.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"

namespace gv {

class ComponentRegistry;

/// The human skater: a kinematic body with a box volume, an art pivot carrying the character and
/// board, and the run state. Its forward travel shifts the scene (SceneShouldMove) so that it
/// stays near z = 0. Driven every fixed step by the run controller or the tutorial; acted on
/// through them (steering, jumps, tricks) and by its animation states (start, land, stumble).
class Player final : public ComponentOf<Player>, public SkaterDriver, public CourseSkater {
 public:
  static constexpr std::string_view kTypeName = "Player";
  /// The settings, rig and models written on the skater's template entry.
  static const FieldTable<Player>& Fields();

  /// Grab swipe directions of the HUD; the skater ignores them.
  enum class TrickDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

  Player() = default;
  Player(const Player& other);

  SkaterMover mover;
  PlayerPoints points;
  SkaterRig rig;
  PlayerAnimations animations;
  int coins = 0;          ///< collected in this run
  int food = 0;           ///< daily-challenge items collected in this run
  int coinsFromFood = 0;  ///< coins paid for items beyond the day's target
  int powerupsCollected = 0;  ///< powerups picked up in this run
  int lastKickTrick = -1;
  int lastGrabTrick = -1;

  /// The scene must be shifted by the amount; raised synchronously, possibly several times a step.
  Event<Vec3> SceneShouldMove;
  Event<> PlayerLost;
  Event<> PlayerShieldUsed;
  Event<> PlayerRecovered;

  /// Finds the body and volume, wires the points and the presentation, then ResetSetup().
  void Setup();
  /// Back to the pre-run state at the start position, facing backward.
  void ResetSetup();
  void StartRunning();
  /// Ollie from the ground, ramp jump, push off a wall, jump off a rail; a tap in the air is a trick.
  void Jump();
  void PerformRandomKickTrick();
  void PerformKickTrick(int trick);
  void PerformRandomGrabTrick();
  void PerformGrabTrick(int trick);
  /// Starts a manual while manual time is left in this combo.
  void PerformManual();
  void CancelGrab();
  /// Launched off the top of a quarter pipe: a random grab (drawn apart from the last kick trick).
  void JumpFromQuarterpipe() override;
  /// Banks the combo.
  void Land();
  /// Banks the combo halved; a second stumble within the window is a crash.
  void Stumble();
  /// 0: crash as a rag doll, 1: out of time. Subject to a running headstart and the shield.
  void Lose(int type) override;
  /// Back up after a crash while energy is left, at the revive position.
  void Recover();
  /// Back up with full energy, at the revive position (a paid revive or a used shield).
  void Revive();

  /// One fixed step of length deltaTime (the run's step, scaled in slow motion), and the warning
  /// sound as a powerup's last seconds begin.
  void FixedUpdateFrame(float deltaTime);
  void ResetPosition(const Vec3& position) { mover.ResetPosition(position); }
  void SetPosition(const Vec3& newPosition) { mover.SetPosition(newPosition); }
  float SteeringAmount() const { return mover.SteeringAmount(); }
  void SetSteeringAmount(float amount) { mover.SetSteeringAmount(amount); }
  bool Grounded() const { return mover.Grounded(); }
  bool IsRunning() const { return mover.IsRunning(); }

  // ---- SkaterDriver ----
  void UpdateForwardSpeed(float dt, float stepTime) override;
  void Steer(float) override {}
  void MoveForward(const Vec3& offset) override { SceneShouldMove.Raise(-offset); }
  bool HasEnergyRule() const override { return true; }
  bool PlaysGrindLoop() const override { return true; }
  /// The contacts beside this skater pull pickups in.
  void UpdateCoinMagnet(float deltaTime) override;
  bool AimsAtRails() const override { return true; }
  float RestingZ(float) const override { return 0.0f; }

  // ---- CourseSkater ----
  Vec3 Position() const override;
  Bounds CollisionBounds() const override;
  Bounds LastBounds() const override { return mover.LastBounds(); }
  void MoveBodyX(float dx) override;
  bool HasLost() const override { return mover.HasLost(); }
  Vec3 Velocity() const override { return mover.Velocity(); }
  Vec3 TargetVelocity() const override { return mover.TargetVelocity(); }
  float EnergyFill() const override { return points.energyFill; }
  float DistanceTraveled() const override { return points.distanceTraveled; }

  /// The authored references, then those of the run state and the loaded models.
  void VisitRefs(RefVisitor& visitor) override;

 private:
  bool powerupWasRunningOut_ = false;  ///< as of the last fixed step
  /// The skater's actions, by the human skater's rules.
  SkaterActions Actions();

  EventToken comboToken_ = 0;
};

/// Registers the Player, read from its field table.
void RegisterPlayerComponents(ComponentRegistry& registry);

}  // namespace gv
