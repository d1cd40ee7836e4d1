#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/Color.h"
#include "core/math/Quat.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"

namespace gv {

/// The values a designer may give a tuned number, both ends included. A value outside is logged
/// with its file and field and clamped to the nearer end, so absurd content cannot break the run.
struct Range {
  double min;
  double max;
};

/// No authored number reaches this far from zero, whatever it means (the widest tuned ranges, prices
/// and trick values, stay within it). A number beyond is a typo or a damaged file: it is logged and
/// the default kept, so even a field without a range of its own cannot carry 1e30 into the run.
inline constexpr double kAuthoredNumberLimit = 1e7;

/// Reads typed fields out of authored JSON. A field that is absent keeps the value the caller
/// put there (its default). Any field may be written as {"value": ..., "why": "..."} to keep the
/// reason for a tuned value next to it. A field of the wrong shape also keeps the default and writes a
/// development-log line naming the file and the field, so content errors never stop the game.
class FieldReader {
 public:
  explicit FieldReader(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  /// Field path prefix used in log lines, e.g. "children[2].components[0]".
  void PushPath(std::string part);
  void PopPath();
  std::string PathOf(std::string_view field) const;
  /// Writes "<file>: <path>: <what>" to the development log and counts the error.
  void Error(std::string_view field, std::string_view what);
  int ErrorCount() const { return errors_; }

  bool Read(const nlohmann::json& object, std::string_view field, bool& out);
  bool Read(const nlohmann::json& object, std::string_view field, int& out);
  bool Read(const nlohmann::json& object, std::string_view field, float& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::string& out);
  /// [x, y, z]; a single number sets all three.
  bool Read(const nlohmann::json& object, std::string_view field, Vec3& out);
  bool Read(const nlohmann::json& object, std::string_view field, Vec2& out);
  /// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
  bool Read(const nlohmann::json& object, std::string_view field, Color& out);
  /// Euler angles in degrees [x, y, z], each clamped to -3600 ... 3600 (ten turns) with a log line.
  bool ReadEuler(const nlohmann::json& object, std::string_view field, Quat& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<float>& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<int>& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<std::string>& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<Vec3>& out);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<Color>& out);

  /// As Read, then clamped into range with a log line when outside it.
  bool Read(const nlohmann::json& object, std::string_view field, int& out, Range range);
  bool Read(const nlohmann::json& object, std::string_view field, float& out, Range range);
  /// Every component of the vector is clamped on its own.
  bool Read(const nlohmann::json& object, std::string_view field, Vec3& out, Range range);
  bool Read(const nlohmann::json& object, std::string_view field, Vec2& out, Range range);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<Vec3>& out, Range range);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<int>& out, Range range);
  bool Read(const nlohmann::json& object, std::string_view field, std::vector<float>& out, Range range);

  /// A set of layers written as a list of layer numbers, e.g. [0, 3].
  bool ReadLayerMask(const nlohmann::json& object, std::string_view field, uint32_t& out);

  /// Reads an enumeration from its name (one of names, index = value) or its number.
  template <typename E>
  bool ReadEnum(const nlohmann::json& object, std::string_view field, E& out,
                const std::vector<std::string_view>& names) {
    int value = static_cast<int>(out);
    if (!ReadEnumValue(object, field, value, names)) return false;
    out = static_cast<E>(value);
    return true;
  }

  /// The member, or nullptr when absent.
  static const nlohmann::json* Member(const nlohmann::json& object, std::string_view field);

  /// Parses a colour from JSON; false when malformed.
  static bool ParseColor(const nlohmann::json& value, Color& out);
  static bool ParseVec3(const nlohmann::json& value, Vec3& out);
  /// A JSON number within kAuthoredNumberLimit; false for anything else.
  static bool ParseFloat(const nlohmann::json& value, float& out);

 private:
  /// Clamps value into range, with a log line when it had to.
  template <typename N>
  void Clamp(std::string_view field, N& value, Range range);

  bool ReadEnumValue(const nlohmann::json& object, std::string_view field, int& out,
                     const std::vector<std::string_view>& names);

  std::string file_;
  std::vector<std::string> path_;
  int errors_ = 0;
};

}  // namespace gv
