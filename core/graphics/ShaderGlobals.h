#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gv {

/// Named float values every shader can read, set from game code (the curved world's "_Curve_X",
/// "_Curve_Y" and "_Offset_Z"). A value never set reads as 0. The values are cleared when the
/// Engine is torn down, so each test starts flat.
class ShaderGlobals {
 public:
  static constexpr std::string_view kCurveX = "_Curve_X";
  static constexpr std::string_view kCurveY = "_Curve_Y";
  static constexpr std::string_view kOffsetZ = "_Offset_Z";

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void Clear() { values_.clear(); }

  static ShaderGlobals& Shared();

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace gv
