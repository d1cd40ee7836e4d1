#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

/// Names an animator parameter. The id is a hash of the name, so setting a parameter costs one
/// binary search over the controller's ids and no string comparison; keep keys for parameters that
/// are set every step as constants (`static constexpr ParameterKey kMidair{"Midair"};`).
///
/// The key keeps a view of the name for log lines only: build it from a literal, or pass a
/// temporary key straight into a call (`animator.SetBool(name, true)`), never store a key made
/// from a string that dies before it.
struct ParameterKey {
  uint32_t id = 0;
  std::string_view name;

  constexpr ParameterKey(std::string_view parameterName)  // NOLINT: implicit, a name is a key.
      : id(Hash(parameterName)), name(parameterName) {}
  constexpr ParameterKey(const char* parameterName) : ParameterKey(std::string_view(parameterName)) {}
  ParameterKey(const std::string& parameterName) : ParameterKey(std::string_view(parameterName)) {}

  /// 32-bit FNV-1a of the name's bytes. Controllers reject two parameter names with one id.
  static constexpr uint32_t Hash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 16777619u;
    }
    return hash;
  }
};

}  // namespace gv
