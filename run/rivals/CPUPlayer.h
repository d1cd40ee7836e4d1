#pragma once

#include <vector>

#include "core/physics/QueryTypes.h"
#include "core/physics/TriggerListener.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"
#include "course/tiles/CPUCheckpoint.h"
#include "run/control/RivalSkater.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/SkaterActions.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"

namespace gv {

class ComponentRegistry;

/// A computer rival: the same skater as the human one — one SkaterMover for motion, sweeps and
/// scoring, the same actions — driven by its own rules. It rides forward by moving its own body
/// (the scene never shifts for it) at the rival module's speed, steers toward the chosen path of
/// the checkpoint it follows, jumps when a rail or a jump object is ahead or the floor ends,
/// ignores pickups, and falls as a rag doll when it crashes, staying down until the run
/// controller removes it.
class CPUPlayer final : public ComponentOf<CPUPlayer>,
                        public SkaterDriver,
                        public RivalSkater,
                        public TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "CPUPlayer";
  /// The skater's settings, rig and models, as the human skater's, and the splash.
  static const FieldTable<CPUPlayer>& Fields();

  /// A crashed rival's rag doll flies off with this share of the rival's speed.
  static constexpr float kRagdollThrowFactor = 0.3f;
  /// Sideways speed per unit of distance to the path, and its cap, units/s.
  static constexpr float kPathSteeringGain = 5.0f;
  static constexpr float kMaxPathSteering = 10.0f;
  /// Reach of the rays that look ahead for rails and jump objects, and of the downward gap ray.
  static constexpr float kLookAheadDistance = 6.0f;
  /// The gap ray starts this far ahead of the rival, this high above its feet.
  static constexpr float kGapProbeAhead = 3.0f;
  static constexpr float kGapProbeHeight = 5.0f;

  SkaterMover mover;
  PlayerPoints points;
  SkaterRig rig;
  PlayerAnimations animations;
  int lastKickTrick = -1;  ///< the random kick trick chosen last
  int lastGrabTrick = -1;  ///< the random grab chosen last
  TemplateRef waterSplashPrefab;  ///< spawned where the rival falls into water
  CompRef<CPUCheckpoint> lastCheckpoint;  ///< the checkpoint whose path the rival follows
  int chosenPath = 0;                     ///< index into its paths

  // ---- RivalSkater ----
  /// Binds the mover, draws the rival's skater and board, then ResetSetup().
  void Setup() override;
  void FixedUpdateFrame(float deltaTime) override { mover.FixedUpdateFrame(deltaTime); }
  float ReferenceZ() const override;
  bool IsRunning() const override { return mover.IsRunning(); }
  bool HasLost() const override { return mover.HasLost(); }
  bool HasCheckpoint() const override { return static_cast<bool>(lastCheckpoint); }
  void FollowCheckpoint(CPUCheckpoint& checkpoint, int path) override;
  void StartRunning() override;
  void SetVerticalSpeed(float speed) override { mover.SetVerticalSpeed(speed); }
  void MoveWithScene(const Vec3& amount) override;
  void SetAnimationPlaybackSpeed(float speed) override { animations.SetPlaybackSpeed(speed); }

  /// Back to the idle state where it stands.
  void ResetSetup();
  /// Up again where it lies.
  void Recover();
  /// Up again with full energy where it lies.
  void Revive();
  void Jump() { Actions().Jump(); }
  void PerformRandomKickTrick() { Actions().PerformRandomKickTrick(); }
  void PerformKickTrick(int trick) { Actions().PerformKickTrick(trick); }
  void PerformRandomGrabTrick() { Actions().PerformRandomGrabTrick(); }
  void PerformGrabTrick(int trick) { Actions().PerformGrabTrick(trick); }
  void PerformManual() { Actions().PerformManual(); }
  /// Off a quarter pipe's top a rival grabs, as the skater does.
  void JumpFromQuarterpipe() override { Actions().JumpFromQuarterpipe(); }
  void CancelGrab() { points.isGrab = false; }
  /// Banks the combo.
  void Land() { points.CompleteCombo(false, false); }
  /// Banks the combo halved; a second stumble within the window is a crash.
  void Stumble();

  // ---- SkaterDriver ----
  void UpdateForwardSpeed(float dt, float stepTime) override;
  void Steer(float dt) override;
  void MoveForward(const Vec3& offset) override;
  /// Crashes for good: the combo is lost and the rival falls as a rag doll. Energy is untouched
  /// and nothing is raised.
  void Lose(int type) override;
  bool HasEnergyRule() const override { return false; }
  bool PlaysGrindLoop() const override { return false; }
  /// Its node's slot, never 0 (the human skater's).
  int LoopSoundId() const override { return static_cast<int>(GetNode().Id().index); }

  // ---- TriggerListener ----
  /// Water, lose zones, loops and quarter pipes as for the skater; pickups are ignored.
  void OnTriggerEnter(BoxVolume& trigger) override;
  void OnTriggerStay(BoxVolume& trigger) override;

  /// The authored references, then those of the run state, the loaded models and the checkpoint.
  void VisitRefs(RefVisitor& visitor) override;

 private:
  SkaterActions Actions();
  /// Sideways speed toward the path; false once the rival rode past the checkpoint's paths.
  bool SteerAlongPath(const CPUCheckpoint& checkpoint);
  /// Jumps onto a rail or jump object within reach ahead.
  void LookAheadForJumps(const Vec3& direction);
  /// Jumps when no floor lies a little ahead.
  void JumpGaps(const Vec3& direction);

  std::vector<PhysicsHit> lookAheadHits_;  ///< scratch of the look-ahead rays
};

/// Registers the CPUPlayer, read from its field table.
void RegisterRivalComponents(ComponentRegistry& registry);

}  // namespace gv
