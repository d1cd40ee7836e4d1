#pragma once

#include <string>
#include <vector>

#include "core/animation/BonePose.h"
#include "core/animation/KeyframeTrack.h"

namespace gv {

/// The keyframes of one bone: each channel is optional, and a channel without keys leaves that
/// part of the bone's placement to the rest pose.
struct BoneCurve {
  std::string path;  ///< bone path from the model root, "a/b/c"; "" is the root itself
  KeyframeTrack<Vec3> position;  ///< local position
  KeyframeTrack<Quat> rotation;  ///< local rotation (authored as Euler degrees, see the reader)
  KeyframeTrack<Vec3> scale;     ///< local scale
};

/// Keyframe curves for the bones of a model, authored under data/animation/clips. Immutable once
/// read and shared by every animator whose controller plays it.
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, std::vector<BoneCurve> curves)
      : name_(std::move(name)), length_(length), curves_(std::move(curves)) {}

  const std::string& Name() const { return name_; }
  /// Seconds of one play-through; 0 for a clip that holds a single pose (or none).
  float Length() const { return length_; }
  const std::vector<BoneCurve>& Curves() const { return curves_; }

  /// Writes the channels the clip animates at `time` seconds (0 ... Length()) into `pose`, where
  /// curve i belongs to the bone at index boneOfCurve[i]. Other bones and channels are untouched.
  void Sample(float time, const std::vector<int>& boneOfCurve, std::vector<BonePose>& pose) const;

 private:
  std::string name_;
  float length_;
  std::vector<BoneCurve> curves_;
};

}  // namespace gv
