#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/animation/AnimatorController.h"
#include "core/animation/StateBehaviour.h"
#include "core/animation/StateInfo.h"

namespace gv {

class Animator;

/// The running state of one animator's controller: parameter values, the state that plays, the
/// crossfade in progress and the animator's own copies of the behaviours. Knows nothing of the
/// scene; the Animator turns what it plays into a pose.
class AnimatorStateMachine {
 public:
  /// What to show after an update: the current state, blended in over the outgoing one.
  struct Playback {
    int current = -1;              ///< state index; -1 before the first update
    float currentClipTime = 0.0f;  ///< seconds into the current state's clip
    int outgoing = -1;             ///< state blending out; -1 when none or when the source is frozen
    float outgoingClipTime = 0.0f;
    bool sourceFrozen = false;     ///< blending in over the pose held when a blend was cut short
    float weight = 1.0f;           ///< of the current state, 0 ... 1; 1 when not blending
  };

  /// Starts over with controller (may be null): parameters at their defaults, no state entered
  /// yet, fresh copies of the behaviours.
  void Reset(const AnimatorController* controller);

  double Value(int parameter) const { return values_[static_cast<size_t>(parameter)]; }
  void SetValue(int parameter, double value) { values_[static_cast<size_t>(parameter)] = value; }

  /// One update of dt > 0 seconds of animator time, in this order:
  ///  1. the first update enters the default state; later ones let dt pass for the playing
  ///     states and the blend, and a blend that has run its duration ends (its source exits);
  ///  2. at most one transition is taken: any-state transitions first, then the current state's,
  ///     each in authored order; while a blend runs only those marked canInterrupt are tried.
  ///     Taking one resets the triggers it tested;
  ///  3. OnStateUpdate for the states that were already playing: outgoing first, then current.
  /// Returns true when a blend was cut short and the next one starts from the held pose.
  bool Advance(Animator& owner, double dt);

  Playback CurrentPlayback() const;
  /// The state that plays (during a blend, the one blending in); index -1 before the first update.
  StateInfo Current() const { return Info(current_); }
  bool InTransition() const { return blending_; }

 private:
  struct PlayingState {
    int index = -1;
    double time = 0.0;                ///< seconds in the state, animator time
    double previousNormalized = 0.0;  ///< normalized time before this update's dt passed
    uint64_t enteredAt = 0;           ///< update count when entered
  };

  const AnimatorState& State(const PlayingState& playing) const;
  double Normalized(const PlayingState& playing) const;
  float ClipTime(const PlayingState& playing) const;
  StateInfo Info(const PlayingState& playing) const;

  void PassTime(double dt);
  void EndBlend(Animator& owner);
  const AnimatorTransition* ChooseTransition() const;
  bool Passes(const AnimatorTransition& transition) const;
  bool ExitTimeReached(float exitTime) const;
  bool StartTransition(Animator& owner, const AnimatorTransition& transition);
  void Enter(Animator& owner, int state);
  void Exit(Animator& owner, const PlayingState& playing);
  void UpdateBehaviours(Animator& owner, const PlayingState& playing);

  const AnimatorController* controller_ = nullptr;
  std::vector<double> values_;  ///< one per controller parameter
  /// Per state, this animator's copies of its behaviours.
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  PlayingState current_;
  PlayingState outgoing_;
  bool blending_ = false;
  bool sourceFrozen_ = false;
  double blendElapsed_ = 0.0;   ///< seconds since the blend started
  double blendDuration_ = 0.0;  ///< seconds the blend lasts (> 0 while blending)
  uint64_t updates_ = 0;
};

}  // namespace gv
