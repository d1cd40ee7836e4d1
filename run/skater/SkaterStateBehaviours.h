#pragma once

#include "core/animation/StateBehaviour.h"

namespace gv {

class Player;
class StateBehaviourRegistry;

// Behaviours on the states of a skater's character state machine. Each acts only when the
// animator running it is the character animator of a human skater (the main run's or the
// tutorial's), and then on that skater; on a board or a rival they do nothing.

/// The start animation has played: jumps are accepted from now on.
class StartBehaviour final : public StateBehaviourOf<StartBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "StartBehaviour";
  void OnStateEnter(Animator& animator, const StateInfo& state) override;
};

/// A landing: the skater banks its combo.
class LandBehaviour final : public StateBehaviourOf<LandBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "LandBehaviour";
  void OnStateEnter(Animator& animator, const StateInfo& state) override;
};

/// A bad landing: the skater stumbles.
class StumbleBehaviour final : public StateBehaviourOf<StumbleBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "StumbleBehaviour";
  void OnStateEnter(Animator& animator, const StateInfo& state) override;
};

/// A flip trick: the next kick flip waits until this one has played (at most 1 s), and
/// "Flip_Trick_Percent" follows its progress from 0 to 1.
class TrickBehaviour final : public StateBehaviourOf<TrickBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "TrickBehaviour";
  void OnStateEnter(Animator& animator, const StateInfo& state) override;
  void OnStateUpdate(Animator& animator, const StateInfo& state) override;
};

/// The skater whose character animator this is, or nullptr.
Player* SkaterAnimatedBy(Animator& animator);

void RegisterSkaterBehaviours(StateBehaviourRegistry& registry);

}  // namespace gv
