#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/animation/AnimationClip.h"
#include "core/templates/FieldReader.h"

namespace gv {

/// Reads a clip file:
///   { "length": 0.8,
///     "curves": [ { "path": "Deck", "position": [[0, 0, 0.1, 0], [0.4, 0, 0.6, 0]],
///                   "rotation": [[0, 0, 0, 0], [0.4, 0, 0, 360]], "scale": [[0, 1, 1, 1]] } ] }
/// Each key is [time in seconds, x, y, z]; rotation keys are Euler degrees (z, then x, then y).
/// Rotations follow the authored angles, so 0 to 360 about z is a full flip, not a standstill.
/// "length" defaults to the last key's time. Bad keys, curves and fields are logged with the file
/// and field and left out; the rest of the clip still plays.
class AnimationClipReader {
 public:
  explicit AnimationClipReader(FieldReader& fields) : fields_(fields) {}

  std::shared_ptr<const AnimationClip> Read(std::string name, const nlohmann::json& document);

 private:
  using Keys = std::vector<std::pair<float, Vec3>>;

  bool ReadCurve(const nlohmann::json& object, BoneCurve& curve);
  Keys ReadKeys(const nlohmann::json& object, std::string_view field);
  void AddRotationKeys(const Keys& keys, KeyframeTrack<Quat>& track);

  FieldReader& fields_;
};

}  // namespace gv
