#pragma once

#include <optional>
#include <vector>

#include "core/math/Bounds.h"
#include "core/math/Vec3.h"
#include "core/physics/BoxVolume.h"
#include "core/physics/QueryTypes.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"
#include "course/pieces/Loop.h"
#include "course/pieces/QuarterPipe.h"
#include "run/skater/RailCatch.h"

namespace gv {

class KinematicBody;
class PlayerPoints;
class PlayerAnimations;
class SkaterDriver;

enum class MovementDirection { X = 0, Y = 1, Z = 2 };

/// What a skater's template sets on its motion; plain data with one default each.
struct SkaterSettings {
  bool useEnergy = true;        ///< false: energy is held at 30 and never ends the run (rivals, practice)
  bool reportsMissions = true;  ///< distance, bails, coins and combos of this skater go to the run's report

  static const FieldTable<SkaterSettings>& Fields();
};

/// The scene parts a skater is made of besides its body: authored on the skater's template.
struct SkaterRig {
  NodeRef artPivot;         ///< carries the visible character and board; leans, heads and pitches
  NodeRef shadow;           ///< shadow projector, kept 5.5 above the character (its fallen rag doll too), looking down
  NodeRef trail;            ///< rolling trail, placed at the body while rolling fast on the ground
  NodeRef grindParticle;    ///< sparks, on while grinding
  NodeRef stumbleParticle;  ///< shown while a stumble window is open
  NodeRef shieldNode;       ///< shown while the shield powerup is on
  NodeRef railJumpAim;      ///< arrow of a jump off a rail, shown while grinding
  NodeRef aimProjector;     ///< carries the Projector of the rail-catch circle, shown while airborne
  TemplateRef landingParticlePrefab;  ///< spawned at a hard landing
  TemplateRef loseParticlePrefab;     ///< spawned at a crash into an obstacle

  static const FieldTable<SkaterRig>& Fields();
};

/// One skater's motion: the state of its run and the fixed step that moves it — forward speed,
/// steering, gravity, a collision sweep along each axis, floors, the step-up onto slopes, side
/// walls, front-face crashes — then its orientation, feedback and scoring. The human skater and
/// the rivals share it; each drives it through a SkaterDriver for the rules where they differ.
///
/// Coordinates are world units with x across the course, y up and z along it. A forward move
/// never moves the human skater: the driver shifts the scene back instead, so it stays near z = 0.
///
/// What the skater's template sets is `settings`. The state of the run is the mover's own: the
/// rest of the run reads it through the accessors and changes it only through the operations
/// named after what they do; the rides on rails, pipes and loops are steps of this mover and
/// work on it directly.
class SkaterMover {
 public:
  /// A contact whose normal has y above this is a floor.
  static constexpr float kMinGroundNormalY = 0.1f;
  /// Moves this short or shorter are not swept.
  static constexpr float kMinMoveDistance = 0.001f;
  /// Skin kept between the skater's box and what it touches.
  static constexpr float kShellRadius = 0.05f;
  /// How long Grounded holds after the skater left the ground, seconds.
  static constexpr float kGroundedEdgeDelay = 0.1f;

  /// What the mover works on, bound by the owning skater's Setup. A mover copied with its skater
  /// (a template copy) starts unbound and does nothing until its skater's Setup binds it.
  struct Parts {
    KinematicBody* body = nullptr;
    BoxVolume* volume = nullptr;
    PlayerPoints* points = nullptr;
    PlayerAnimations* animations = nullptr;
    SkaterDriver* driver = nullptr;
    const SkaterRig* rig = nullptr;
  };

  void Bind(const Parts& parts) { binding_.parts = parts; }
  /// Binds to the body and solid volume on the skater's node and the skater's other parts; false
  /// (with a log line) when the node lacks a body or a solid volume, and the skater stays still.
  bool BindTo(Node& node, PlayerPoints& points, PlayerAnimations& animations, SkaterDriver& driver,
              const SkaterRig& rig);
  bool IsBound() const;
  /// The first solid (not trigger) box volume on a node, or nullptr.
  static BoxVolume* SolidVolumeOf(const Node& node);

  /// One fixed step of length deltaTime (the run's scaled step; the unscaled step length is read
  /// from the clock where the rules ask for it).
  void FixedUpdateFrame(float deltaTime);
  /// Moves along one axis with collision.
  void Movement(const Vec3& move, MovementDirection direction);
  /// Standing still at a position: speeds 0, tracked floor there, floor piece forgotten.
  void ResetPosition(const Vec3& position);
  /// Moves the body only.
  void SetPosition(const Vec3& newPosition);

  /// What the skater's template sets on its motion: the settings, written on the skater's entry.
  static const FieldTable<SkaterMover>& Fields();
  /// The run state's references (the floor piece, the pipe and loop ridden, the rail aimed at).
  /// None is authored, but a skater copied mid-run must point into its own copy.
  void VisitRunStateRefs(RefVisitor& visitor);
  Vec3 BodyPosition() const;
  Bounds CurrentBounds() const;
  /// The forward target speed ramp shared by every skater: the target grows from startSpeed to
  /// maxSpeed over maxSpeedDistance of this skater's distance, and the forward speed follows it
  /// by at most acceleration per second.
  void RampForwardSpeed(float startSpeed, float maxSpeed, float acceleration, float dt);
  /// The skater's rules of energy as its presentation sees them: energy left, or no energy rule.
  bool HasEnergy() const;

  // ---- entering loops and quarter pipes (their triggers are met by the skater's contacts) ----
  /// Takes the loop to ride unless one is ridden already; its progress is counted from the loop's middle.
  void EnterLoop(Loop& loop);
  /// Starts riding the pipe of a "T_Quarter_Pipe" volume when the skater is below its curve:
  /// steered up it when entering low, sliding down without control when landing high on it.
  void HandleQuaterPipe(const BoxVolume& volume);
  bool RidesQuarterPipe() const { return static_cast<bool>(currentQuarterPipe); }
  bool RidesLoop() const { return static_cast<bool>(currentLoop); }

  // ---- what the rest of the run reads ----
  float SteeringAmount() const { return targetVelocity.x; }
  /// On the ground, left it less than kGroundedEdgeDelay ago, or riding a quarter pipe.
  bool Grounded() const { return grounded || groundedEdgeDelay > 0.0f || RidesQuarterPipe(); }
  /// Touched a floor in this step (no grace time, unlike Grounded).
  bool TouchedFloor() const { return grounded; }
  const Vec3& Velocity() const { return velocity; }
  /// x: the sideways target (SteeringAmount), z: the forward speed.
  const Vec3& TargetVelocity() const { return targetVelocity; }
  bool IsRunning() const { return isRunning; }
  bool HasLost() const { return hasLost; }
  /// Jumps are accepted: the start animation has played.
  bool ControlsActivated() const { return controlsActivated; }
  bool IsGroundedOnRamp() const { return isGroundedOnRamp; }
  /// The floor piece stood on, or nullptr.
  const BoxVolume* FloorPiece() const { return currentFloorCollider.Get(); }
  /// The tracked floor height, world units.
  float FloorY() const { return floorY; }
  /// The box's world bounds at the start of this step.
  const Bounds& LastBounds() const { return lastBounds; }
  bool WasOnRail() const { return wasOnRail; }
  bool IsWallRideOnLeft() const { return isWallRideOnLeft; }
  /// Heading, degrees in -180 ... 180.
  float YRotation() const { return yRotation; }
  /// Roll from changes of sideways speed, degrees in -13 ... 13.
  float StabilityTiltZ() const { return stabilityTiltZ; }
  /// The sideways speed a jump off the rail would take, units/s.
  float RailJumpXFactor() const { return railJumpXFactor; }
  bool DidJumpFromQuarterpipe() const { return didJumpFromQuarterpipe; }
  /// A stumble now would be the second within the window, and a crash.
  bool StumbleWindowOpen() const { return timeToRecoveryFromStumble >= 0.0f; }
  /// Seconds before a kick flip is accepted again; 0 or less when it is.
  float KickFlipCooldown() const { return timeBeforeNextKickFlip; }
  /// The HUD's steering position, -1 ... 1.
  float GameControllerX() const { return gameControllerX; }
  /// The loop ridden, or nullptr.
  const Loop* LoopRidden() const { return currentLoop.Get(); }
  /// Distance round the loop ridden, from its middle; none before the middle or off a loop.
  std::optional<float> LoopProgressDistance() const { return loopProgressDistance; }
  /// The quarter pipe ridden, or nullptr.
  const QuarterPipe* QuarterPipeRidden() const { return currentQuarterPipe.Get(); }
  /// The rider steers along the pipe (false: still sliding down after landing high on it).
  bool QuarterPipeDirectionIsUp() const { return quarterPipeDirectionIsUp; }
  /// Signed speed along the pipe's curve, units/s; positive toward +x.
  float QuarterPipeMovementSpeed() const { return quarterPipeMovementSpeed; }
  /// Airborne with a rail under the aim.
  bool IsFloatingOverRail() const { return railCatch.isFloatingOverRail; }
  /// The rail under the skater: its aim, highlight and the pull of a slam.
  const RailCatch& Rails() const { return railCatch; }

  // ---- what the skater's actions, the run controller and the HUD change ----
  void SetSteeringAmount(float amount) { targetVelocity.x = amount; }
  /// The forward target speed, units/s; the forward speed takes it in the next step.
  void SetForwardSpeed(float speed) { targetVelocity.z = speed; }
  /// Vertical speed now, units/s (a drop; a new rival set on its way down onto the course).
  void SetVerticalSpeed(float speed) { velocity.y = speed; }
  /// Velocity now, units/s; x and z take their targets again at the next step.
  void SetVelocity(const Vec3& newVelocity) { velocity = newVelocity; }
  /// The sideways speed of the next jump off a rail, units/s.
  void SetRailJumpXFactor(float speed) { railJumpXFactor = speed; }
  /// The HUD's steering position, -1 ... 1.
  void SetGameControllerX(float x) { gameControllerX = x; }
  void StartRunning() { isRunning = true; }
  /// The skater stands where it is until it is started again (the tutorial's first step).
  void StopRunning() { isRunning = false; }
  /// The start animation has played: jumps are accepted from now on.
  void ActivateControls() { controlsActivated = true; }
  /// The skater crashed; it stays down until it stands up again.
  void MarkLost() { hasLost = true; }
  /// Kick flips are refused for this many seconds.
  void StartKickFlipCooldown(float seconds) { timeBeforeNextKickFlip = seconds; }
  /// A second stumble within this many seconds is a crash.
  void OpenStumbleWindow(float seconds) { timeToRecoveryFromStumble = seconds; }
  /// The next grind shows a new style.
  void RequestNewGrindStyle() { updateGrindType = true; }
  /// The grab of a launch off a quarter pipe's top was let go.
  void ForgetQuarterpipeJump() { didJumpFromQuarterpipe = false; }
  /// Turns on from facing backward at the start, by amount (1 is the whole turn).
  void TurnTowardRun(float amount);
  /// Takes off at verticalSpeed: the floor piece is left, and the next grind shows a new style.
  void LeaveFloor(float verticalSpeed);
  /// Back on its feet at position and no longer lost: speeds and steering 0, the floor piece,
  /// loop, pipe and rail aim forgotten, and the next step skipped.
  void StandUp(const Vec3& position);
  /// The run state of a skater that has not started: not running, not lost, facing backward,
  /// timers and the distance already reported cleared.
  void ResetRunState();
  /// The tracked floor moves toward height y by at most maxStep (the camera follows it).
  void TrackFloorToward(float y, float maxStep);

  /// What the skater's template sets.
  SkaterSettings settings;

 private:
  struct SweepResult;
  // The rides on rails, pipes and loops are steps of this mover kept in units of their own.
  friend class RailCatch;
  friend class QuarterPipeRide;
  friend class LoopRide;

  KinematicBody& Body() const { return *binding_.parts.body; }
  PlayerPoints& Points() const { return *binding_.parts.points; }
  PlayerAnimations& Animations() const { return *binding_.parts.animations; }
  SkaterDriver& Driver() const { return *binding_.parts.driver; }
  const SkaterRig& Rig() const { return *binding_.parts.rig; }

  // The steps of FixedUpdateFrame, in order.
  void PlaceShadow();
  void CountDownActionTimers(float dt);
  void ApplyGravity(float dt);
  void BeginContacts();
  void StayOnFloorPiece();
  void MoveAlongAxes(float dt, float verticalSpeed);
  void Orient(float dt);
  void UpdateGroundedEdge(float dt);
  void PickGrindStyle();
  void ShowRolling();
  void ShowGrinding();
  void SetAnimationParameters();
  void ReportDistance();

  // The parts of Movement.
  SweepResult SweepAndTouch(const Vec3& move, float distance, MovementDirection direction);
  void TouchFloor(const PhysicsHit& hit, bool railSeen, MovementDirection direction);
  void SlideAlong(const SweepResult& sweep, MovementDirection direction);
  void ApplySideMove(const Vec3& unit, float distance, const SweepResult& sweep);
  void ApplyForwardMove(const Vec3& move, const Vec3& unit, float distance, const SweepResult& sweep);
  void StepUp(const Vec3& move, const Vec3& unit);
  void CrashInto(const BoxVolume& volume, const char* why);
  void SpawnEffect(const TemplateRef& effect, const Vec3& position);
  void SetNodeShown(const NodeRef& node, bool shown);

  /// The bound parts; a copy of the mover starts unbound.
  struct Binding {
    Parts parts;
    Binding() = default;
    Binding(const Binding&) {}
    Binding& operator=(const Binding&) { return *this; }
  };
  Binding binding_;

  // ---- motion ----
  Vec3 velocity;        ///< units/s; x and z copied from targetVelocity every step, y integrates gravity
  Vec3 targetVelocity;  ///< x: sideways target (SteeringAmount), z: forward speed; y unused
  bool grounded = false;
  bool wasGrounded = false;      ///< grounded at the start of this step
  bool isGroundedOnRamp = false; ///< the floor touched this step is tagged "Obj_Ramp"
  Vec3 groundNormal{0, 1, 0};    ///< normal of the last floor met by a vertical move
  float groundedEdgeDelay = 0.0f;  ///< kGroundedEdgeDelay while grounded, counts down in the air
  std::vector<PhysicsHit> hitBufferList;  ///< sweep scratch, kept between moves
  Vec3 exactDeltaPosition;      ///< displacement of this step in course coordinates (what scoring counts)
  Bounds lastBounds;            ///< the box's world bounds at the start of this step
  bool wasOnRail = false;       ///< grinding at the start of this step
  std::optional<float> rampMaxY;  ///< top of the floor piece stood on; a skater above it is put back on it
  CompRef<BoxVolume> currentFloorCollider;  ///< the floor piece stood on
  float stableVelocityX = 0.0f;  ///< smoothed sideways speed, units/s
  float stabilityTiltZ = 0.0f;   ///< roll from changes of sideways speed, degrees in -13 ... 13
  float yRotation = 0.0f;        ///< heading, degrees in -180 ... 180
  float lastXRot = 0.0f;         ///< pitch of the last step with energy, radians
  float lastYRot = 0.0f;         ///< heading of the last step with energy, degrees
  float floorY = 0.0f;           ///< tracked floor height (camera, hazards)
  float railJumpXFactor = 0.0f;  ///< sideways speed of a jump off a rail; cleared when not grinding
  float startRotationFactor = 1.0f;  ///< 1 at a reset (facing backward), falls to 0 once running
  bool didJumpFromQuarterpipe = false;

  // ---- loops and quarter pipes ----
  CompRef<QuarterPipe> currentQuarterPipe;  ///< the pipe being ridden, or none
  bool quarterPipeDirectionIsUp = false;    ///< the rider steers along the pipe (false: still sliding down)
  float quarterPipeMovementSpeed = 0.0f;    ///< signed speed along the pipe's curve, units/s; positive toward +x
  float quarterPipeControlDelay = 0.0f;     ///< seconds before control returns after landing high on the pipe
  CompRef<Loop> currentLoop;                ///< the loop being ridden, or none
  std::optional<float> loopProgressDistance;  ///< distance round the loop; none until its middle is reached

  // ---- run state ----
  bool isRunning = false;
  bool hasLost = false;
  bool controlsActivated = false;  ///< jumps accepted (the start animation has played)
  bool skipUpdate = false;         ///< the next fixed step does nothing (after a reset)
  float gameControllerX = 0.0f;    ///< the HUD's steering position, -1 ... 1
  int roundedDistance = 0;         ///< distance already reported (RunReport), whole units
  float timeToRecoveryFromStumble = -1.0f;  ///< >= 0 while a stumble window is open, seconds
  float timeBeforeNextKickFlip = -1.0f;     ///< kick flips are refused while > 0, seconds
  int grindType = 1;              ///< grind style shown, 0 ... 2
  bool updateGrindType = true;    ///< the next grind picks a new style
  bool isWallRideOnLeft = false;  ///< the wall being ridden is on the skater's left (lower x)

  RailCatch railCatch;
};

}  // namespace gv
