/*
 * Keeps a skater's animation parameters as plain values by name, without playing anything. Setters
 * write to one map per kind and the getters read them back, while two changes of a bool stand in
 * for entering an animation state and are passed to the listener.
 */
#include "run/skater/SkaterAnimations.h"

namespace gv {

template <typename T>
void HeadlessSkaterAnimations::Store(std::map<std::string, T, std::less<>>& values, std::string_view name, T value) {
  // The maps compare with std::less<>, so the lookup needs no std::string; one is built only when
  // a name is first stored.
  auto it = values.find(name);
  if (it == values.end()) {
    values.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

void HeadlessSkaterAnimations::SetAnimatorBool(std::string_view name, bool value) {
  // Read before Store overwrites it: only a real change notifies, so setting Started to true twice
  // reports one start.
  const bool was = Bool(name);
  Store(bools_, name, value);
  if (listener_ == nullptr || was == value) return;
  if (name == "Started" && value) listener_->OnStartStateEntered();
  if (name == "Midair" && !value) listener_->OnLandStateEntered();
}

void HeadlessSkaterAnimations::SetAnimatorInteger(std::string_view name, int value) { Store(integers_, name, value); }
void HeadlessSkaterAnimations::SetAnimatorFloat(std::string_view name, float value) { Store(floats_, name, value); }
// Stays set until ResetAnimatorTrigger; reading it does not clear it.
void HeadlessSkaterAnimations::SetAnimatorTrigger(std::string_view name) { Store(triggers_, name, true); }
void HeadlessSkaterAnimations::ResetAnimatorTrigger(std::string_view name) { Store(triggers_, name, false); }

void HeadlessSkaterAnimations::EnableRagdoll(const Vec3& velocity) {
  ragdollActive_ = true;
  ragdollVelocity_ = velocity;
}

bool HeadlessSkaterAnimations::Bool(std::string_view name) const { return Find(bools_, name); }
int HeadlessSkaterAnimations::Integer(std::string_view name) const { return Find(integers_, name); }
float HeadlessSkaterAnimations::Float(std::string_view name) const { return Find(floats_, name); }
bool HeadlessSkaterAnimations::Trigger(std::string_view name) const { return Find(triggers_, name); }

}  // namespace gv
