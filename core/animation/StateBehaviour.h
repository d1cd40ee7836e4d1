#pragma once

#include <memory>
#include <string_view>

#include "core/animation/StateInfo.h"

namespace gv {

class Animator;

/// Code attached to a state of an animator controller by its type name. Every animator gets its
/// own copy of the behaviours of its controller, so a behaviour may keep state between calls.
///
/// Calls for one state, in order: OnStateEnter in the update that enters it (a transition starts
/// toward it, or it is the default state and the animator starts); OnStateUpdate in every later
/// update while it plays, including while it blends out; OnStateExit in the update where it stops
/// playing (its outgoing blend ends or is cut short). A behaviour may set parameters, switch the
/// animator off, swap its controller (applied after the update) or destroy its node.
class StateBehaviour {
 public:
  StateBehaviour() = default;
  StateBehaviour(const StateBehaviour&) = default;
  StateBehaviour& operator=(const StateBehaviour&) = delete;
  virtual ~StateBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}

  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<StateBehaviour> Clone() const = 0;
};

/// Base for concrete behaviours: supplies Clone() and TypeName() from `static constexpr
/// std::string_view kTypeName`.
template <typename Derived>
class StateBehaviourOf : public StateBehaviour {
 public:
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::unique_ptr<StateBehaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace gv
