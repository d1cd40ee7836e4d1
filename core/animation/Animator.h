#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/animation/AnimatorController.h"
#include "core/animation/AnimatorStateMachine.h"
#include "core/animation/ParameterKey.h"
#include "core/animation/PoseBinding.h"
#include "core/animation/StateInfo.h"
#include "core/scene/Component.h"

namespace gv {

/// Plays an animator controller on the model it sits on (its node is the model root, bones are
/// the nodes below it named by the clips' bone paths). Holds the parameters the game sets, the
/// playing state and crossfade, and writes the pose into the bones.
///
/// The AnimationSystem advances every active, enabled animator once per fixed step. Switched off
/// (SetEnabled(false), as a rag doll does) it keeps its state and parameters but neither advances
/// nor touches the bones; switched back on, its next update puts the model back in its pose.
///
/// Parameters are set and read by name; a name the controller does not declare, or of another
/// kind, is logged (once per controller and model name) and the call does nothing (reads give
/// false or 0).
class Animator final : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  Animator() = default;
  /// A copy (a copied model) plays the same controller at the same speed from the start.
  Animator(const Animator& other);

  /// Starts the controller over: parameters at their defaults, the default state entered by the
  /// next update. Bones it moved go back to their rest pose first. Called during this animator's
  /// update (from a behaviour), the change waits until the update ends.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  /// Factor on the time each update adds; 0 freezes the animator (no time passes, no transition,
  /// no behaviour call). Must be finite and not negative; anything else is logged and ignored.
  float PlaybackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed);

  void SetBool(ParameterKey key, bool value);
  void SetInteger(ParameterKey key, int value);
  /// A value that is not finite is logged and ignored.
  void SetFloat(ParameterKey key, float value);
  /// Sets a trigger; it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(ParameterKey key);
  void ResetTrigger(ParameterKey key);
  /// A bool, or whether a trigger is set.
  bool GetBool(ParameterKey key) const;
  int GetInteger(ParameterKey key) const;
  float GetFloat(ParameterKey key) const;

  /// The state that plays (during a crossfade, the one blending in). Before the first update,
  /// or without a controller, index is -1.
  StateInfo CurrentStateInfo() const { return machine_.Current(); }
  bool IsInTransition() const { return machine_.InTransition(); }

  /// Advances by deltaSeconds times the playback speed: state machine and behaviours first (see
  /// AnimatorStateMachine::Advance), then the pose. Nothing happens when that time is not above 0.
  void Update(float deltaSeconds);

 private:
  void ApplyController(std::shared_ptr<const AnimatorController> controller);
  /// Index of the parameter, or -1 after logging why it cannot be used.
  int Resolve(const ParameterKey& key, ParameterType wanted) const;
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> controller_;
  /// A controller handed over during this animator's update, applied when the update ends.
  std::optional<std::shared_ptr<const AnimatorController>> pendingController_;
  float playbackSpeed_ = 1.0f;
  AnimatorStateMachine machine_;
  PoseBinding pose_;
  bool updating_ = false;
  mutable bool reportedNoController_ = false;
};

}  // namespace gv
