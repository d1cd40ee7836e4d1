#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gv {

/// Named float values every shader can read, set from game code (the curved world's "_Curve_X",
/// "_Curve_Y" and "_Offset_Z"), and named global textures: a material whose texture is a global
/// texture's name draws the texture that name currently stands for (the course surface, switched
/// per run, is one name for every floor). A value never set reads as 0, a name never set stands
/// for itself. Everything is cleared when the Engine is torn down, so each test starts flat.
class ShaderGlobals {
 public:
  static constexpr std::string_view kCurveX = "_Curve_X";
  static constexpr std::string_view kCurveY = "_Curve_Y";
  static constexpr std::string_view kOffsetZ = "_Offset_Z";

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  /// Makes `name` stand for `texture`; an empty texture removes the entry.
  void SetTexture(std::string_view name, std::string_view texture);
  /// What a material naming `name` draws: the global texture set under it, else `name` itself.
  const std::string& TextureFor(const std::string& name) const;
  void Clear() {
    values_.clear();
    textures_.clear();
  }

  static ShaderGlobals& Shared();

 private:
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace gv
