/*
 * Overwrites the keyed channels of a caller's pose, one curve at a time.
 */
#include "core/animation/AnimationClip.h"

namespace gv {

void AnimationClip::Sample(float time, const std::vector<int>& boneOfCurve, std::vector<BonePose>& pose) const {
  for (size_t i = 0; i < curves_.size(); ++i) {
    const BoneCurve& curve = curves_[i];
    // Nothing is bounds-checked: boneOfCurve needs an entry per curve, each a valid index into
    // pose.
    BonePose& bone = pose[static_cast<size_t>(boneOfCurve[i])];
    if (!curve.position.Empty()) bone.position = curve.position.Sample(time);
    if (!curve.rotation.Empty()) bone.rotation = curve.rotation.Sample(time);
    if (!curve.scale.Empty()) bone.scale = curve.scale.Sample(time);
  }
}

}  // namespace gv
