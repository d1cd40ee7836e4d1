/*
 * Turns members of JSON objects into typed values and logs problems with the file and the path to
 * the field. Member() looks a field up, a parse function checks and converts it, and Error()
 * counts and reports what does not fit. A Read() that returns false leaves its output as it was,
 * so the caller's default survives: silently when the field is missing, with an error when it is
 * malformed. The overloads with a Range also log an error when they clamp, yet return true.
 * PushPath() and PopPath() have to be paired around nested objects, or later messages name the
 * wrong place.
 */
#include "core/templates/FieldReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "core/log/DevLog.h"

namespace gv {

using nlohmann::json;

void FieldReader::PushPath(std::string part) { path_.push_back(std::move(part)); }
void FieldReader::PopPath() {
  if (!path_.empty()) path_.pop_back();
}

// Joins the parts with dots, except before an index: the parts "components" and "[2]" with the
// field "speed" give "components[2].speed". An empty field gives the path of the enclosing object.
// Parts after the first must not be empty, since their first character is read.
std::string FieldReader::PathOf(std::string_view field) const {
  std::string out;
  for (const auto& part : path_) {
    if (!out.empty() && part.front() != '[') out += '.';
    out += part;
  }
  if (!field.empty()) {
    if (!out.empty()) out += '.';
    out += field;
  }
  return out;
}

void FieldReader::Error(std::string_view field, std::string_view what) {
  ++errors_;
  DevLog::Error(file_, PathOf(field) + ": " + std::string(what));
}

// The result points into object, so it is valid only as long as object is. A field that is present
// but null is returned like any other value, and the type check of the caller then reports it.
const json* FieldReader::Member(const json& object, std::string_view field) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(field);
  if (it == object.end()) return nullptr;
  // A tuned value may be written with the reason for it: {"value": 42, "why": "..."}.
  if (it->is_object() && it->contains("value") && it->contains("why")) return &(*it)["value"];
  return &*it;
}

bool FieldReader::Read(const json& object, std::string_view field, bool& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  // Whole numbers are taken as flags, so 0 is false and 2 is true. A number written as 1.0 is not
  // an integer to the parser and ends in the error.
  if (v->is_number_integer()) {
    out = v->get<long long>() != 0;
    return true;
  }
  Error(field, "expected true or false");
  return false;
}

namespace {
/// "within -10000000 ... 10000000", for the log lines of numbers beyond the limit.
std::string WithinTheLimit() {
  // Converted to a whole number first, because std::to_string would print a double with six
  // decimals.
  const std::string limit = std::to_string(static_cast<long long>(kAuthoredNumberLimit));
  return "within -" + limit + " ... " + limit;
}

/// A JSON number no further from zero than limit. Checked before narrowing: a double beyond a
/// float's range would become infinite (and the conversion itself is undefined).
bool ParseWithin(const json& value, double limit, double& out) {
  if (!value.is_number()) return false;
  const double wide = value.get<double>();
  // The limit itself is still accepted. out is written only after both checks, which the callers
  // rely on to keep their defaults.
  if (!std::isfinite(wide) || std::fabs(wide) > limit) return false;
  out = wide;
  return true;
}

/// A JSON whole number (a float that is whole counts too) no further from zero than limit.
bool ParseInt(const json& value, double limit, int& out) {
  if (value.is_number_integer()) {
    const long long whole = value.get<long long>();
    if (static_cast<double>(whole) < -limit || static_cast<double>(whole) > limit) return false;
    out = static_cast<int>(whole);
    return true;
  }
  double wide = 0.0;
  // Accepts 3.0 and 1e3, which the parser stores as floating point, and refuses 2.5 instead of
  // rounding it.
  if (!ParseWithin(value, limit, wide) || std::floor(wide) != wide) return false;
  out = static_cast<int>(wide);
  return true;
}

// A number with a range of its own is read as far as its type goes and then clamped into the
// range, so a stray exponent still ends at the nearer end rather than at the default.
constexpr double kFloatLimit = FLT_MAX;
}  // namespace

bool FieldReader::Read(const json& object, std::string_view field, int& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (ParseInt(*v, kAuthoredNumberLimit, out)) return true;
  Error(field, "expected a whole number " + WithinTheLimit());
  return false;
}

bool FieldReader::Read(const json& object, std::string_view field, float& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (ParseFloat(*v, out)) return true;
  Error(field, "expected a number " + WithinTheLimit());
  return false;
}

bool FieldReader::Read(const json& object, std::string_view field, std::string& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (v->is_string()) {
    out = v->get<std::string>();
    return true;
  }
  Error(field, "expected text");
  return false;
}

bool FieldReader::ParseFloat(const json& value, float& out) {
  double wide = 0.0;
  if (!ParseWithin(value, kAuthoredNumberLimit, wide)) return false;
  out = static_cast<float>(wide);
  return true;
}

bool FieldReader::ParseVec3(const json& value, Vec3& out) {
  // One number stands for all three axes, so 2 becomes (2, 2, 2).
  float single = 0.0f;
  if (ParseFloat(value, single)) {
    out = {single, single, single};
    return true;
  }
  if (!value.is_array() || value.size() != 3) return false;
  // Filled on the side so that [1, 2, "x"] fails without leaving the first two numbers in out.
  Vec3 result;
  for (int i = 0; i < 3; ++i) {
    if (!ParseFloat(value[i], result[i])) return false;
  }
  out = result;
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, Vec3& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (ParseVec3(*v, out)) return true;
  Error(field, "expected [x, y, z]");
  return false;
}

bool FieldReader::Read(const json& object, std::string_view field, Vec2& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  Vec2 result;
  if (v->is_array() && v->size() == 2 && ParseFloat((*v)[0], result.x) && ParseFloat((*v)[1], result.y)) {
    out = result;
    return true;
  }
  Error(field, "expected [x, y]");
  return false;
}

namespace {
// Returns -1 for a character that is not a hex digit, which ParseColor() tests before using the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldReader::ParseColor(const json& value, Color& out) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Seven characters are "#rrggbb" and nine are "#rrggbbaa". Without the last pair alpha keeps
    // its 1.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
      const int hi = HexDigit(text[1 + 2 * i]);
      const int lo = HexDigit(text[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      // For "#ff8000" the second pair is 8 and 0, so 8 * 16 + 0 = 128 and green becomes 128 / 255,
      // about 0.5.
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      // Numbers in a list are taken as they are: they are neither divided by 255 nor clamped to 0
      // ... 1.
      if (!ParseFloat(value[i], channels[i])) return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  return false;
}

bool FieldReader::Read(const json& object, std::string_view field, Color& out) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (ParseColor(*v, out)) return true;
  Error(field, "expected a colour ([r, g, b, a] or \"#rrggbb\")");
  return false;
}

bool FieldReader::ReadEuler(const json& object, std::string_view field, Quat& out) {
  constexpr Range kDegrees{-3600.0, 3600.0};
  Vec3 euler;
  // Each axis is clamped to the range on its own. The Vec3 reader also takes a single number, so
  // 90 means 90 on all three axes. The local euler keeps out untouched if the field cannot be
  // read.
  if (!Read(object, field, euler, kDegrees)) return false;
  out = Quat::Euler(euler);
  return true;
}

namespace {
// Shared by the list overloads, which differ only in the parse function and in the wording of the
// message. The list is taken whole or not at all: one bad element ends the reading, and its index
// goes into the message, as in "points[2]". An empty list is valid and empties out.
template <typename T, typename Parse>
bool ReadList(FieldReader& reader, const json& object, std::string_view field, std::vector<T>& out,
              const char* expected, Parse parse) {
  const json* v = FieldReader::Member(object, field);
  if (v == nullptr) return false;
  if (!v->is_array()) {
    reader.Error(field, std::string("expected a list of ") + expected);
    return false;
  }
  std::vector<T> result;
  result.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    T item{};
    if (!parse((*v)[i], item)) {
      reader.Error(std::string(field) + "[" + std::to_string(i) + "]", std::string("expected ") + expected);
      return false;
    }
    result.push_back(item);
  }
  out = std::move(result);
  return true;
}
}  // namespace

bool FieldReader::Read(const json& object, std::string_view field, std::vector<float>& out) {
  return ReadList<float>(*this, object, field, out, "numbers", ParseFloat);
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<int>& out) {
  // Stricter than the reader for a single int: the element must be written as an integer, so 3.0
  // is refused here.
  return ReadList<int>(*this, object, field, out, "whole numbers", [](const json& j, int& o) {
    return j.is_number_integer() && ParseInt(j, kAuthoredNumberLimit, o);
  });
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<std::string>& out) {
  return ReadList<std::string>(*this, object, field, out, "texts", [](const json& j, std::string& o) {
    if (!j.is_string()) return false;
    o = j.get<std::string>();
    return true;
  });
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<Vec3>& out) {
  return ReadList<Vec3>(*this, object, field, out, "[x, y, z] points",
                        [](const json& j, Vec3& o) { return ParseVec3(j, o); });
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<Color>& out) {
  return ReadList<Color>(*this, object, field, out, "colours",
                         [](const json& j, Color& o) { return ParseColor(j, o); });
}

namespace {
std::string Number(double value) {
  char text[32];
  // Prints at most six significant digits, so 1234567 appears as 1.23457e+06. This affects only
  // the message, not the stored value.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
}  // namespace

// Both ends belong to the range, and min must not exceed max, as std::clamp requires. With 0 ...
// 100 a value of 120 becomes 100 and adds one to the error count, while 100 passes without a
// message.
template <typename N>
void FieldReader::Clamp(std::string_view field, N& value, Range range) {
  const double wide = static_cast<double>(value);
  if (wide >= range.min && wide <= range.max) return;
  const N clamped = static_cast<N>(std::clamp(wide, range.min, range.max));
  Error(field, Number(wide) + " is outside " + Number(range.min) + " ... " + Number(range.max) + "; clamped to " +
                   Number(static_cast<double>(clamped)));
  value = clamped;
}

bool FieldReader::Read(const json& object, std::string_view field, int& out, Range range) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  // Clamped in double, before it is narrowed to an int.
  double wide = 0.0;
  // The wide limit lets 1e20 through to be clamped, while 2.5 is still refused.
  if (!ParseWithin(*v, kFloatLimit, wide) || std::floor(wide) != wide) {
    Error(field, "expected a whole number");
    return false;
  }
  Clamp(field, wide, range);
  // The range has to lie within what an int can hold, since nothing else bounds the value before
  // this cast.
  out = static_cast<int>(wide);
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, float& out, Range range) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  double wide = 0.0;
  // A value such as 1e40 is beyond a float and fails here instead of being clamped.
  if (!ParseWithin(*v, kFloatLimit, wide)) {
    Error(field, "expected a number within the range of a float");
    return false;
  }
  Clamp(field, wide, range);
  out = static_cast<float>(wide);
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, Vec3& out, Range range) {
  // The plain overload runs first, so an element beyond kAuthoredNumberLimit fails the whole
  // field, and only values inside that limit get as far as clamping. The other overloads below
  // that take a range work in the same way.
  if (!Read(object, field, out)) return false;
  for (int i = 0; i < 3; ++i) Clamp(std::string(field) + "[" + std::to_string(i) + "]", out[i], range);
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, Vec2& out, Range range) {
  if (!Read(object, field, out)) return false;
  Clamp(std::string(field) + "[0]", out.x, range);
  Clamp(std::string(field) + "[1]", out.y, range);
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<Vec3>& out, Range range) {
  if (!Read(object, field, out)) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      // Names both the point and the axis, so the z of the first point is reported as "[0][2]"
      // after the field name.
      Clamp(std::string(field) + "[" + std::to_string(i) + "][" + std::to_string(axis) + "]", out[i][axis], range);
    }
  }
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<int>& out, Range range) {
  if (!Read(object, field, out)) return false;
  for (size_t i = 0; i < out.size(); ++i) Clamp(std::string(field) + "[" + std::to_string(i) + "]", out[i], range);
  return true;
}

bool FieldReader::Read(const json& object, std::string_view field, std::vector<float>& out, Range range) {
  if (!Read(object, field, out)) return false;
  for (size_t i = 0; i < out.size(); ++i) Clamp(std::string(field) + "[" + std::to_string(i) + "]", out[i], range);
  return true;
}

bool FieldReader::ReadLayerMask(const json& object, std::string_view field, uint32_t& out) {
  std::vector<int> layers;
  if (!Read(object, field, layers)) return false;
  // Each layer sets one bit: [0, 3] gives 1 | 8 = 9. Repeated layers change nothing, and an empty
  // list gives a mask of 0.
  uint32_t mask = 0;
  for (int layer : layers) {
    // Checked before the shift, because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    if (layer < 0 || layer > 31) {
      Error(field, "layer " + std::to_string(layer) + " is outside 0 ... 31; mask left unchanged");
      return false;
    }
    mask |= 1u << layer;
  }
  out = mask;
  return true;
}

// The result is a position in names, so their order has to match the values of the enum, counted
// from 0. Text must match exactly, including case.
bool FieldReader::ReadEnumValue(const json& object, std::string_view field, int& out,
                                const std::vector<std::string_view>& names) {
  const json* v = Member(object, field);
  if (v == nullptr) return false;
  if (v->is_string()) {
    const std::string text = v->get<std::string>();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == text) {
        out = static_cast<int>(i);
        return true;
      }
    }
    Error(field, "unknown value \"" + text + "\"");
    return false;
  }
  if (v->is_number_integer()) {
    const long long value = v->get<long long>();
    // A number is taken as the position itself: with three names 0, 1 and 2 are accepted, and 3
    // falls through to the error below.
    if (value >= 0 && value < static_cast<long long>(names.size())) {
      out = static_cast<int>(value);
      return true;
    }
  }
  Error(field, "expected one of the names of this kind");
  return false;
}

}  // namespace gv
