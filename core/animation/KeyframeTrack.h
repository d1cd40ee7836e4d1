#pragma once

#include <algorithm>
#include <vector>

#include "core/animation/BonePose.h"

namespace gv {

/// Keys of one channel (position, rotation or scale) sorted by time, sampled with linear
/// interpolation (normalised linear for rotations) and held at the first and last key.
template <typename T>
class KeyframeTrack {
 public:
  /// Appends a key; time must be greater than the last key's time (the clip reader ensures it).
  void Add(float time, const T& value) {
    times_.push_back(time);
    values_.push_back(value);
  }
  bool Empty() const { return times_.empty(); }
  size_t KeyCount() const { return times_.size(); }
  /// Time of the last key in seconds (0 when empty).
  float EndTime() const { return times_.empty() ? 0.0f : times_.back(); }

  /// The value at time seconds. Must not be called on an empty track.
  T Sample(float time) const {
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    if (after == times_.begin()) return values_.front();
    if (after == times_.end()) return values_.back();
    const size_t next = static_cast<size_t>(after - times_.begin());
    const float t0 = times_[next - 1];
    const float u = (time - t0) / (times_[next] - t0);
    return Interpolate(values_[next - 1], values_[next], u);
  }

 private:
  static Vec3 Interpolate(const Vec3& a, const Vec3& b, float u) { return Lerp(a, b, u); }
  static Quat Interpolate(const Quat& a, const Quat& b, float u) { return Nlerp(a, b, u); }

  std::vector<float> times_;  ///< seconds from the clip's start, strictly increasing
  std::vector<T> values_;
};

}  // namespace gv
