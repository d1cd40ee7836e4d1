#pragma once

#include <vector>

#include "core/animation/AnimatorController.h"
#include "core/animation/AnimatorStateMachine.h"
#include "core/animation/BonePose.h"
#include "core/scene/Refs.h"

namespace gv {

class Node;

/// The bones of one model bound to a controller's bone paths, resolved once so that an update
/// touches no strings: it samples the playing states into preallocated buffers, blends them and
/// writes the local placements of the bones.
class PoseBinding {
 public:
  bool IsBound() const { return bound_; }
  /// Resolves every bone path of the controller below model and keeps each bone's current local
  /// placement as its rest pose (what a state shows for channels its clip does not animate).
  /// Paths without a node are logged once per controller and model name, and skipped.
  void Bind(Node& model, const AnimatorController& controller);
  /// Puts the bones back in their rest pose and forgets them.
  void Unbind();
  /// Holds the pose written last as the source of the next blend (a blend was cut short).
  void FreezeLastPose() { frozen_ = written_; }
  /// Samples and blends what the state machine plays and writes it into the bones.
  void Apply(const AnimatorController& controller, const AnimatorStateMachine::Playback& playback);

 private:
  void Sample(const AnimatorController& controller, int state, float clipTime, std::vector<BonePose>& out) const;
  void Write(const std::vector<BonePose>& pose);

  bool bound_ = false;
  std::vector<NodeRef> bones_;  ///< per controller bone path; unset where the model lacks the bone
  std::vector<BonePose> rest_;
  std::vector<BonePose> incoming_;
  std::vector<BonePose> outgoing_;
  std::vector<BonePose> written_;
  std::vector<BonePose> frozen_;
};

}  // namespace gv
