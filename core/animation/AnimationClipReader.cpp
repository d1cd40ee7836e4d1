/*
 * Turns a parsed JSON clip into an immutable AnimationClip, dropping malformed parts and keeping
 * the rest. Read hands each list entry to ReadCurve, which fetches the three channels through
 * ReadKeys. Position and scale keys enter their tracks as they are, while AddRotationKeys inserts
 * extra quaternion keys between the authored angles. Errors go to the shared FieldReader, whose
 * path is pushed and popped around each curve so that messages name the right one.
 */
#include "core/animation/AnimationClipReader.h"

#include <algorithm>
#include <cmath>

namespace gv {

using nlohmann::json;

namespace {

// Between two rotation keys the authored Euler angles are followed in steps of at most this many
// degrees per axis, with a normalised blend inside each step: a full flip keeps its turn, and
// sampling needs no trigonometry.
constexpr float kMaxStepDegrees = 30.0f;
// Caps the steps between two keys (a turn of 1920 degrees); beyond it a turn is not followed exactly.
constexpr int kMaxSteps = 64;

// Writes out only after all four numbers have parsed, so a false return leaves it unchanged.
bool ParseKey(const json& value, std::pair<float, Vec3>& out) {
  if (!value.is_array() || value.size() != 4) return false;
  float numbers[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!FieldReader::ParseFloat(value[i], numbers[i])) return false;
  }
  out = {numbers[0], {numbers[1], numbers[2], numbers[3]}};
  return true;
}

// Largest difference on one axis in authored degrees, not the angle between the two orientations:
// (0, 0, 0) to (10, 0, 360) gives 360, although the orientations are just 10 degrees apart.
float LargestTurn(const Vec3& from, const Vec3& to) {
  const Vec3 turn = Abs(to - from);
  return std::max(turn.x, std::max(turn.y, turn.z));
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClipReader::Read(std::string name, const json& document) {
  std::vector<BoneCurve> curves;
  float lastKey = 0.0f;
  if (const json* list = FieldReader::Member(document, "curves")) {
    if (!list->is_array()) {
      fields_.Error("curves", "expected a list of curves");
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        fields_.PushPath("curves[" + std::to_string(i) + "]");
        BoneCurve curve;
        if (ReadCurve((*list)[i], curve)) {
          // The first curve for a bone wins. Only kept curves are compared, so one that ReadCurve
          // rejected does not block a later curve with the same path.
          const bool duplicate = std::any_of(curves.begin(), curves.end(),
                                             [&curve](const BoneCurve& c) { return c.path == curve.path; });
          if (duplicate) {
            fields_.Error("path", "a second curve for bone \"" + curve.path + "\"; left out");
          } else {
            // Has to run before the move below empties the curve's tracks. A duplicate never gets
            // here, so its keys cannot lengthen the clip.
            lastKey = std::max({lastKey, curve.position.EndTime(), curve.rotation.EndTime(), curve.scale.EndTime()});
            curves.push_back(std::move(curve));
          }
        }
        fields_.PopPath();
      }
    }
  }

  float length = lastKey;
  // Only an authored length is tested, so a clip whose single key is at 0 gets length 0 without an
  // error. With a last key at 0.4, an authored length of 0 is logged and becomes 0.4.
  if (fields_.Read(document, "length", length) && !(length > 0.0f)) {
    fields_.Error("length", "must be above 0 seconds; the last key's time is used");
    length = lastKey;
  }
  return std::make_shared<const AnimationClip>(std::move(name), length, std::move(curves));
}

bool AnimationClipReader::ReadCurve(const json& object, BoneCurve& curve) {
  if (!object.is_object()) {
    fields_.Error("", "expected a curve object; left out");
    return false;
  }
  // Absence is tested separately because an empty path is legal and names the root.
  if (FieldReader::Member(object, "path") == nullptr) {
    fields_.Error("path", "curve without a bone path; left out");
    return false;
  }
  if (!fields_.Read(object, "path", curve.path)) return false;

  for (const auto& [time, value] : ReadKeys(object, "position")) curve.position.Add(time, value);
  AddRotationKeys(ReadKeys(object, "rotation"), curve.rotation);
  for (const auto& [time, value] : ReadKeys(object, "scale")) curve.scale.Add(time, value);

  // Tested after reading, so a curve whose keys were all rejected is dropped just like one that
  // lists none.
  if (curve.position.Empty() && curve.rotation.Empty() && curve.scale.Empty()) {
    fields_.Error("", "curve for \"" + curve.path + "\" has no position, rotation or scale keys; left out");
    return false;
  }
  return true;
}

AnimationClipReader::Keys AnimationClipReader::ReadKeys(const json& object, std::string_view field) {
  Keys keys;
  const json* list = FieldReader::Member(object, field);
  if (list == nullptr) return keys;
  if (!list->is_array()) {
    fields_.Error(field, "expected a list of [time, x, y, z] keys");
    return keys;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
    std::pair<float, Vec3> key;
    if (!ParseKey((*list)[i], key)) {
      fields_.Error(where, "expected [time, x, y, z]; key left out");
    } else if (key.first < 0.0f || (!keys.empty() && key.first <= keys.back().first)) {
      // The comparison is with the last accepted key: times 0, 0.4, 0.2, 0.3, 0.5 keep 0, 0.4 and
      // 0.5. Strictly increasing times also give AddRotationKeys a positive span between
      // neighbours.
      fields_.Error(where, "key times must start at 0 or later and increase; key left out");
    } else {
      keys.push_back(key);
    }
  }
  return keys;
}

void AnimationClipReader::AddRotationKeys(const Keys& keys, KeyframeTrack<Quat>& track) {
  for (size_t k = 0; k < keys.size(); ++k) {
    const auto& [time, euler] = keys[k];
    if (k == 0) {
      track.Add(time, Quat::Euler(euler));
      continue;
    }
    const auto& [previousTime, previousEuler] = keys[k - 1];
    // For 0 to 360 degrees over 0.4 seconds this gives 12 steps of 30 degrees, about 0.033 seconds
    // apart. A single blend between the end keys would stand still, as both are the same
    // orientation.
    int steps = static_cast<int>(std::ceil(LargestTurn(previousEuler, euler) / kMaxStepDegrees));
    if (steps > kMaxSteps) {
      fields_.Error("rotation[" + std::to_string(k) + "]", "turns more than 1920 degrees since the previous key; "
                                                           "the turn is not followed exactly");
      // A turn of 2400 degrees needs 80 steps; capped at 64, each covers 37.5 degrees and the last
      // still lands on the authored angles.
      steps = kMaxSteps;
    }
    // Equal angles give 0 steps; one is still needed to add the key that ends the hold.
    steps = std::max(steps, 1);
    for (int s = 1; s <= steps; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(steps);
      // The last step takes the authored time itself, free of rounding, so the track ends exactly
      // where the file says.
      const float stepTime = s == steps ? time : previousTime + (time - previousTime) * u;
      track.Add(stepTime, Quat::Euler(previousEuler + (euler - previousEuler) * u));
    }
  }
}

}  // namespace gv
