/*
 * Joins a state machine, which decides what plays, to a pose binding, which moves the bones.
 * Setters and getters resolve a key against the controller and keep each value in the machine as a
 * double, with 0 and 1 for bools and triggers. Update advances the machine, then applies the pose.
 * While it runs, updating_ makes nested updates return and holds back controller changes.
 */
#include "core/animation/Animator.h"

#include <cmath>

#include "core/log/DevLog.h"
#include "core/scene/Node.h"

namespace gv {

namespace {

std::string NameOf(ParameterType type) { return std::string(ParameterTypeNames()[static_cast<size_t>(type)]); }

}  // namespace

Animator::Animator(const Animator& other) : ComponentOf<Animator>(other), playbackSpeed_(other.playbackSpeed_) {
  ApplyController(other.controller_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (updating_) {
    // Parked because the running update still uses the current controller. The optional tells a
    // request for no controller (null) from no request; if several arrive, the last one wins.
    pendingController_ = std::move(controller);
    return;
  }
  ApplyController(std::move(controller));
}

void Animator::ApplyController(std::shared_ptr<const AnimatorController> controller) {
  // Unbinding comes first, while the controller the pose was bound to is still held; the next
  // assignment may release it. The machine gets a raw pointer, so it must be reset whenever
  // controller_ changes.
  pose_.Unbind();
  controller_ = std::move(controller);
  machine_.Reset(controller_.get());
  reportedNoController_ = false;
}

void Animator::SetPlaybackSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    DevLog::Error(Describe(), "playback speed " + std::to_string(speed) + " ignored (must be 0 or more)");
    return;
  }
  playbackSpeed_ = speed;
}

void Animator::SetBool(ParameterKey key, bool value) {
  if (const int i = Resolve(key, ParameterType::Bool); i >= 0) machine_.SetValue(i, value ? 1.0 : 0.0);
}

void Animator::SetInteger(ParameterKey key, int value) {
  if (const int i = Resolve(key, ParameterType::Int); i >= 0) machine_.SetValue(i, value);
}

void Animator::SetFloat(ParameterKey key, float value) {
  const int i = Resolve(key, ParameterType::Float);
  if (i < 0) return;
  if (!std::isfinite(value)) {
    DevLog::Error(Describe(), "float \"" + std::string(key.name) + "\" cannot be set to " + std::to_string(value));
    return;
  }
  machine_.SetValue(i, value);
}

void Animator::SetTrigger(ParameterKey key) {
  if (const int i = Resolve(key, ParameterType::Trigger); i >= 0) machine_.SetValue(i, 1.0);
}

void Animator::ResetTrigger(ParameterKey key) {
  if (const int i = Resolve(key, ParameterType::Trigger); i >= 0) machine_.SetValue(i, 0.0);
}

// A trigger is looked up directly, since Resolve would report it as the wrong kind. Unknown names
// and other kinds still go through Resolve, which logs them and gives -1, read here as false.
bool Animator::GetBool(ParameterKey key) const {
  const int i = controller_ ? controller_->FindParameter(key.id) : -1;
  const bool trigger = i >= 0 && controller_->Parameters()[static_cast<size_t>(i)].type == ParameterType::Trigger;
  const int resolved = trigger ? i : Resolve(key, ParameterType::Bool);
  return resolved >= 0 && machine_.Value(resolved) != 0.0;
}

int Animator::GetInteger(ParameterKey key) const {
  const int i = Resolve(key, ParameterType::Int);
  return i >= 0 ? static_cast<int>(machine_.Value(i)) : 0;
}

float Animator::GetFloat(ParameterKey key) const {
  const int i = Resolve(key, ParameterType::Float);
  return i >= 0 ? static_cast<float>(machine_.Value(i)) : 0.0f;
}

void Animator::Update(float deltaSeconds) {
  const double dt = static_cast<double>(deltaSeconds) * playbackSpeed_;
  // The negated test also stops a NaN step. A step of 0.02 at speed 0.5 advances 0.01 seconds.
  if (!(dt > 0.0) || !controller_ || updating_) return;
  updating_ = true;
  // Binding waits for the first update because a controller can be set before the animator has a
  // node. It happens again after each controller change.
  if (!pose_.IsBound()) pose_.Bind(GetNode(), *controller_);
  if (machine_.Advance(*this, dt)) pose_.FreezeLastPose();
  // A behaviour may have switched the animator off: a rag doll taking over owns the bones now.
  if (Enabled()) pose_.Apply(*controller_, machine_.CurrentPlayback());
  updating_ = false;
  if (pendingController_) {
    auto next = std::move(*pendingController_);
    // Cleared before the change is applied, and after updating_ is off, so the request is used
    // once.
    pendingController_.reset();
    ApplyController(std::move(next));
  }
}

int Animator::Resolve(const ParameterKey& key, ParameterType wanted) const {
  if (!controller_) {
    // With no controller there is no ReportOnce to call, so a flag of this animator's own limits
    // the message to one until ApplyController clears it.
    if (!reportedNoController_) DevLog::Error(Describe(), "has no controller; parameters are ignored");
    reportedNoController_ = true;
    return -1;
  }
  // The lookup uses the id alone; the key's name serves only the messages.
  const int i = controller_->FindParameter(key.id);
  if (i < 0) {
    controller_->ReportOnce(Describe(), "no parameter \"" + std::string(key.name) + "\" in " + controller_->Source() +
                                            "; ignored");
    return -1;
  }
  const ParameterType actual = controller_->Parameters()[static_cast<size_t>(i)].type;
  if (actual != wanted) {
    controller_->ReportOnce(Describe(), "parameter \"" + std::string(key.name) + "\" is of kind " + NameOf(actual) +
                                            ", not " + NameOf(wanted) + "; ignored");
    return -1;
  }
  return i;
}

std::string Animator::Describe() const {
  // Before it is attached (while a template is read) an animator has no node to name.
  if (Id().IsNull()) return "Animator";
  return "Animator on \"" + GetNode().Name() + "\"";
}

}  // namespace gv
