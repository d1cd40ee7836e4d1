/*
 * Plays one controller: keeps its clocks, picks transitions, runs crossfades and calls the
 * behaviours. Reset must be given a controller before Advance is called, since Advance uses it
 * without a null check. Advance moves time on, ends a finished blend, takes at most one transition
 * and then updates the behaviours; CurrentPlayback turns the result into clip times and a blend
 * weight. During a blend, outgoing_ holds the state fading out, or has index -1 when the source is
 * a frozen pose.
 */
#include "core/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtil.h"

namespace gv {

void AnimatorStateMachine::Reset(const AnimatorController* controller) {
  controller_ = controller;
  values_.clear();
  // Drops the old copies without calling OnStateExit, even if a state was playing. updates_ is
  // left running, as it is only compared with enteredAt.
  behaviours_.clear();
  current_ = {};
  outgoing_ = {};
  blending_ = false;
  sourceFrozen_ = false;
  blendElapsed_ = 0.0;
  blendDuration_ = 0.0;
  if (controller_ == nullptr) return;
  for (const AnimatorParameter& parameter : controller_->Parameters()) values_.push_back(parameter.defaultValue);
  for (const AnimatorState& state : controller_->States()) {
    auto& copies = behaviours_.emplace_back();
    for (const auto& prototype : state.behaviours) copies.push_back(prototype->Clone());
  }
}

bool AnimatorStateMachine::Advance(Animator& owner, double dt) {
  // Counted before any state is entered, so a state entered in this update has enteredAt equal to
  // updates_ and gets its first OnStateUpdate in the next one.
  ++updates_;
  if (current_.index < 0) {
    Enter(owner, controller_->DefaultState());
  } else {
    PassTime(dt);
    // Done before a transition is chosen, so those without canInterrupt can be taken in the very
    // update that finishes the blend.
    if (blending_ && blendElapsed_ >= blendDuration_) EndBlend(owner);
  }

  bool frozen = false;
  if (const AnimatorTransition* transition = ChooseTransition()) {
    // Only the triggers of the transition taken are cleared; others stay set. This comes before
    // the enter and exit callbacks, so a value written during those is not wiped.
    for (const AnimatorCondition& condition : transition->conditions) {
      if (condition.kind == ConditionKind::TriggerSet) SetValue(condition.parameter, 0.0);
    }
    frozen = StartTransition(owner, *transition);
  }

  if (outgoing_.index >= 0) UpdateBehaviours(owner, outgoing_);
  if (current_.enteredAt < updates_) UpdateBehaviours(owner, current_);
  return frozen;
}

void AnimatorStateMachine::PassTime(double dt) {
  // Must be taken before the time advances: ExitTimeReached compares the positions before and
  // after this step.
  current_.previousNormalized = Normalized(current_);
  current_.time += dt;
  if (!blending_) return;
  blendElapsed_ += dt;
  if (outgoing_.index >= 0) outgoing_.time += dt;
}

void AnimatorStateMachine::EndBlend(Animator& owner) {
  // Copied and cleared first, so that InTransition() is already false when OnStateExit runs. A
  // frozen source has no state left to exit.
  const PlayingState source = outgoing_;
  blending_ = false;
  sourceFrozen_ = false;
  outgoing_ = {};
  if (source.index >= 0) Exit(owner, source);
}

const AnimatorTransition* AnimatorStateMachine::ChooseTransition() const {
  for (const AnimatorTransition& transition : controller_->AnyStateTransitions()) {
    if (blending_ && !transition.canInterrupt) continue;
    if (transition.to == current_.index && !transition.canTransitionToSelf) continue;
    if (Passes(transition)) return &transition;
  }
  // A state's own transition may lead back to the same state without canTransitionToSelf; the flag
  // is checked for any-state transitions alone.
  for (const AnimatorTransition& transition : State(current_).transitions) {
    if (blending_ && !transition.canInterrupt) continue;
    if (Passes(transition)) return &transition;
  }
  return nullptr;
}

bool AnimatorStateMachine::Passes(const AnimatorTransition& transition) const {
  if (transition.exitTime && !ExitTimeReached(*transition.exitTime)) return false;
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const AnimatorCondition& c) { return c.Holds(Value(c.parameter)); });
}

bool AnimatorStateMachine::ExitTimeReached(float exitTime) const {
  // Normalized time keeps counting across loops, so an exit time of 2 means two full
  // play-throughs. For 0.75 on a looping state, a step from 0.7 to 0.8 passes (floor 0 against
  // -1), 0.8 to 0.9 does not (0 against 0), and 1.7 to 1.8 passes again (1 against 0).
  const double now = Normalized(current_);
  if (!State(current_).loop || exitTime >= 1.0f) return now >= exitTime;
  // Once per loop: in the update whose span (previous, now] holds exitTime + k for a whole k.
  return std::floor(now - exitTime) > std::floor(current_.previousNormalized - exitTime);
}

// With a duration, Roll to Ollie enters Ollie at once, while Roll exits when the blend ends. If
// Idle cuts that blend short, Roll and Ollie both exit, Idle enters, and with a duration of its
// own it blends from the frozen pose. Without a duration, nothing blends and every state left
// exits here.
bool AnimatorStateMachine::StartTransition(Animator& owner, const AnimatorTransition& transition) {
  const bool cutsBlend = blending_;
  const bool blends = transition.duration > 0.0f;
  // Copies, because the members are overwritten before the exit callbacks need them.
  const PlayingState leaving = current_;
  const PlayingState cutOutgoing = outgoing_;
  outgoing_ = {};
  if (blends && !cutsBlend) outgoing_ = leaving;
  blending_ = blends;
  sourceFrozen_ = blends && cutsBlend;
  blendElapsed_ = 0.0;
  blendDuration_ = transition.duration;

  if (cutOutgoing.index >= 0) Exit(owner, cutOutgoing);
  if (!blends || cutsBlend) Exit(owner, leaving);
  Enter(owner, transition.to);
  return sourceFrozen_;
}

void AnimatorStateMachine::Enter(Animator& owner, int state) {
  current_ = {state, 0.0, 0.0, updates_};
  const StateInfo info = Info(current_);
  for (const auto& behaviour : behaviours_[static_cast<size_t>(state)]) behaviour->OnStateEnter(owner, info);
}

void AnimatorStateMachine::Exit(Animator& owner, const PlayingState& playing) {
  const StateInfo info = Info(playing);
  for (const auto& behaviour : behaviours_[static_cast<size_t>(playing.index)]) behaviour->OnStateExit(owner, info);
}

void AnimatorStateMachine::UpdateBehaviours(Animator& owner, const PlayingState& playing) {
  const StateInfo info = Info(playing);
  for (const auto& behaviour : behaviours_[static_cast<size_t>(playing.index)]) behaviour->OnStateUpdate(owner, info);
}

AnimatorStateMachine::Playback AnimatorStateMachine::CurrentPlayback() const {
  Playback playback;
  if (current_.index < 0) return playback;
  playback.current = current_.index;
  playback.currentClipTime = ClipTime(current_);
  if (blending_) {
    // blending_ is set only for durations above 0, so this never divides by 0. After 0.05 s of a
    // 0.2 s blend the weight is 0.25.
    playback.weight = Clamp01(static_cast<float>(blendElapsed_ / blendDuration_));
    playback.sourceFrozen = sourceFrozen_;
    if (outgoing_.index >= 0) {
      playback.outgoing = outgoing_.index;
      playback.outgoingClipTime = ClipTime(outgoing_);
    }
  }
  return playback;
}

const AnimatorState& AnimatorStateMachine::State(const PlayingState& playing) const {
  return controller_->States()[static_cast<size_t>(playing.index)];
}

double AnimatorStateMachine::Normalized(const PlayingState& playing) const {
  return playing.time / static_cast<double>(State(playing).length);
}

float AnimatorStateMachine::ClipTime(const PlayingState& playing) const {
  const AnimatorState& state = State(playing);
  if (!state.clip || state.clip->Length() <= 0.0f) return 0.0f;
  const double normalized = Normalized(playing);
  // A loop keeps the fraction, so 2.25 plays at 0.25 of the clip; other states stop at 1 and hold
  // the clip's end.
  const double progress = state.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
  return static_cast<float>(progress) * state.clip->Length();
}

StateInfo AnimatorStateMachine::Info(const PlayingState& playing) const {
  // Lets Current() be called before the first update, when no state exists to look up.
  if (playing.index < 0) return {};
  const AnimatorState& state = State(playing);
  return {state.name, playing.index, state.length, static_cast<float>(playing.time),
          static_cast<float>(Normalized(playing)), state.loop};
}

}  // namespace gv
