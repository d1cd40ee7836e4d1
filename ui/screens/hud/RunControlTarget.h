#pragma once

#include "run/skater/Player.h"

namespace gv {

class GameplayController;

/// What the HUD's controls read of the skater and call on the run: the run controller's input
/// calls and the few skater states the gestures depend on.
class RunControlTarget {
 public:
  virtual ~RunControlTarget() = default;

  virtual bool Grounded() const = 0;
  virtual bool HasLost() const = 0;
  virtual bool IsWallRide() const = 0;
  virtual bool HasDroneBoard() const = 0;
  /// The steering position in -1 ... 1 kept on the skater; the controls move it.
  virtual float GameControllerX() const = 0;
  virtual void SetGameControllerX(float x) = 0;

  virtual void MovePlayerUp() = 0;
  virtual void MovePlayerDown() = 0;
  virtual void PerformManual() = 0;
  virtual void PerformGrabTrick(Player::TrickDirection direction) = 0;
  virtual void CancelGrab() = 0;
  virtual void UpdateHorizontalInputNormalized(float input) = 0;
  virtual void UpdateRailHorizontalInputNormalized(float input) = 0;
};

/// The target of the main run: the shared run controller and its skater. Without a skater the
/// states read as a grounded skater that has lost, so no gesture acts.
class GameplayControlTarget final : public RunControlTarget {
 public:
  explicit GameplayControlTarget(GameplayController& run) : run_(run) {}

  bool Grounded() const override;
  bool HasLost() const override;
  bool IsWallRide() const override;
  bool HasDroneBoard() const override;
  float GameControllerX() const override;
  void SetGameControllerX(float x) override;

  void MovePlayerUp() override;
  void MovePlayerDown() override;
  void PerformManual() override;
  void PerformGrabTrick(Player::TrickDirection direction) override;
  void CancelGrab() override;
  void UpdateHorizontalInputNormalized(float input) override;
  void UpdateRailHorizontalInputNormalized(float input) override;

 private:
  const Player* Skater() const;
  GameplayController& run_;
};

}  // namespace gv
