#pragma once

#include "core/math/Vec3.h"
#include "core/physics/Layers.h"
#include "run/tuning/UpgradesDataModule.h"

namespace gv {

/// How the skater moves. Lengths in world units, times in seconds, speeds in units per second.
/// The derived values at the end are computed from the saved upgrade levels on every read.
struct PlayerDataModule {
  float gravity = -60.0f;                  ///< vertical acceleration (negative)
  float wallRideGravity = -12.0f;          ///< vertical acceleration while riding a wall
  float startSpeed = 30.0f;                ///< forward target speed at distance 0
  float maxSpeed = 55.0f;                  ///< forward target speed from maxSpeedDistance on
  float maxSpeedDistance = 7000.0f;        ///< distance over which the forward speed ramps up
  float acceleration = 10.0f;              ///< largest change of the forward speed per second
  float dropForce = -70.0f;                ///< vertical speed of the slam; at or below it the skater is slamming
  float superJumpHeight = 12.0f;           ///< jump height while the super-jump powerup is on
  float steeringInputFactor = 0.08f;       ///< touch steering sensitivity (per pixel of drag)
  float gameControllerSteeringInputFactor = 3.0f;  ///< gamepad steering rate (per second)
  float maxSteeringMagnitude = 26.0f;      ///< sideways speed at full steering
  float quarterPipeInputFactor = 1.2f;     ///< steering to speed along a quarter pipe
  float fallRecoverDelay = 1.5f;           ///< delay before a skater with energy left gets up
  Vec3 startPosition{0, 0.05f, 0};         ///< where a run starts
  Vec3 revivePosition{0, 0.05f, 0};        ///< where a revive or recovery puts the skater
  Vec3 headstartPosition{0, 0.05f, 0};     ///< where a headstart puts the skater
  float maxEnergy = 100.0f;                ///< energy capacity
  float wallRidePushOffForce = 18.0f;      ///< sideways speed when jumping off a wall
  float grindStartRadius = 2.5f;           ///< rail-catch radius at distance 0
  float grindEndRadius = 1.5f;             ///< rail-catch radius from grindRadiusEndDistance on
  float grindRadiusEndDistance = 6000.0f;  ///< distance over which the catch radius shrinks
  float gameEndDelay = 1.5f;               ///< delay between a final crash and the revive offer
  float stumbleRecoveryTime = 1.0f;        ///< length of the stumble window
  float gameReviveTime = 3.0f;             ///< length of the revive offer countdown
  float pregamePowerupsTime = 3.0f;        ///< time after the start in which headstart and booster may be used
  LayerMask floor = LayerBit(kLayerDefault);  ///< layers of rideable geometry for all casts

  /// Height of a jump from a ramp: verticalHeights at the saved vertical level.
  float VerticalHeight() const;
  /// Take-off speed of a ramp jump: sqrt(2 * verticalHeight * -gravity).
  float VerticalForce() const;
  /// Height of the ollie: 5.2 at ollie level 0, raised by each bought level as much as
  /// ollieHeights rises from its first entry (never lowered).
  float JumpHeight() const;
  /// Take-off speed of the ollie: sqrt(2 * jumpHeight * -gravity).
  float JumpForce() const;
  float SuperJumpForce() const;
  /// Manual time per combo: manualTimeValues at the saved manual level.
  float ManualTime() const;

  const UpgradesDataModule* upgrades = nullptr;  ///< the sibling tables, set by ConstantsController
};

}  // namespace gv
