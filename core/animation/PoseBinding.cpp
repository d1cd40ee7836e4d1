/*
 * Carries sampled clip poses onto the nodes of a model through pose buffers that share one index,
 * the position in the controller's bone path list. Bind comes first, since it sizes the buffers
 * and records the rest pose. Apply then samples into them, mixes when a blend is running and hands
 * the result to Write, which also keeps a copy for a later freeze.
 */
#include "core/animation/PoseBinding.h"

#include "core/scene/Node.h"

namespace gv {

void PoseBinding::Bind(Node& model, const AnimatorController& controller) {
  const std::vector<std::string>& paths = controller.BonePaths();
  bones_.assign(paths.size(), NodeRef{});
  rest_.assign(paths.size(), BonePose{});
  for (size_t i = 0; i < paths.size(); ++i) {
    Node* bone = model.Find(paths[i]);
    if (bone == nullptr) {
      controller.ReportOnce(controller.Source(), "bone \"" + paths[i] + "\" not found under model \"" + model.Name() +
                                                     "\"; its curves are skipped");
      // The slot keeps an unset ref and a default pose, so later bones still line up with their
      // paths.
      continue;
    }
    bones_[i] = NodeRef(bone);
    rest_[i] = {bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()};
  }
  incoming_ = rest_;
  outgoing_ = rest_;
  written_ = rest_;
  frozen_ = rest_;
  bound_ = true;
}

void PoseBinding::Unbind() {
  if (!bound_) return;
  // Must run before the clear, because Write loops over bones_.
  Write(rest_);
  bones_.clear();
  bound_ = false;
}

void PoseBinding::Apply(const AnimatorController& controller, const AnimatorStateMachine::Playback& playback) {
  if (playback.current < 0) return;
  Sample(controller, playback.current, playback.currentClipTime, incoming_);
  if (playback.weight < 1.0f) {
    if (!playback.sourceFrozen) Sample(controller, playback.outgoing, playback.outgoingClipTime, outgoing_);
    const std::vector<BonePose>& source = playback.sourceFrozen ? frozen_ : outgoing_;
    // At weight 0.25, a bone at x 0 in the source and x 8 in the incoming pose lands at x 2.
    // Overwriting incoming_ is fine, as the next Apply samples it afresh.
    for (size_t i = 0; i < incoming_.size(); ++i) incoming_[i] = Blend(source[i], incoming_[i], playback.weight);
  }
  Write(incoming_);
}

void PoseBinding::Sample(const AnimatorController& controller, int state, float clipTime,
                         std::vector<BonePose>& out) const {
  // Starting from rest keeps values of an earlier update from showing through when the state has
  // no clip.
  out = rest_;
  const AnimatorState& playing = controller.States()[static_cast<size_t>(state)];
  if (playing.clip) playing.clip->Sample(clipTime, playing.boneOfCurve, out);
}

void PoseBinding::Write(const std::vector<BonePose>& pose) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Node* bone = bones_[i].Get();
    if (bone == nullptr) continue;
    const BonePose& target = pose[i];
    // Untouched bones stay untouched: no transform-changed notice for observers such as physics.
    if (bone->LocalPosition() != target.position || bone->LocalRotation() != target.rotation ||
        bone->LocalScale() != target.scale) {
      bone->SetLocalPlacement(target.position, target.rotation, target.scale);
    }
  }
  written_ = pose;
}

}  // namespace gv
