#pragma once

#include "core/math/Bounds.h"
#include "core/math/Vec3.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

class Node;

/// The skater of the run as the course sees it: hazards push it, scenery follows it.
class CourseSkater {
 public:
  virtual ~CourseSkater() = default;
  virtual Vec3 Position() const = 0;         ///< world position of the skater's body
  virtual Bounds CollisionBounds() const = 0;  ///< world bounds of its box now
  virtual Bounds LastBounds() const = 0;     ///< world bounds of its box at the start of this step
  virtual void MoveBodyX(float dx) = 0;      ///< shifts the body sideways (a hazard shoving it)
  virtual bool HasLost() const = 0;
  virtual Vec3 Velocity() const = 0;
  virtual Vec3 TargetVelocity() const = 0;
  virtual float EnergyFill() const = 0;
  virtual float DistanceTraveled() const = 0;  ///< forward distance of the run
};

/// What the course reads of the run it belongs to. The run controller implements it and installs
/// itself while it exists; otherwise (tools, tests of the course alone) a standing context answers:
/// not paused, time scale 1, no skater, spawn marks at their reset values.
class RunContext {
 public:
  virtual ~RunContext() = default;

  virtual bool IsPaused() const = 0;
  virtual float GameTimeScale() const = 0;
  /// The spawn-spacing marks, in course coordinates (the run shifts them with the scene).
  virtual float& LastPowerupZ() = 0;
  virtual float& LastDailyChallengeZ() = 0;
  /// The main skater, or nullptr before there is one.
  virtual CourseSkater* MainSkater() = 0;
  /// The camera rig's pivot, or nullptr.
  virtual Node* CameraPivot() = 0;
  /// The food item the current daily challenge asks for.
  virtual DailyChallengeItemType CurrentDailyItemType() const = 0;

  static RunContext& Shared();
  static void Install(RunContext* context);
  static void Uninstall(RunContext* context);
};

}  // namespace gv
