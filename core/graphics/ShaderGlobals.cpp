/*
 * Stores floats and texture names under string keys, with one shared instance for the whole
 * program. Setters insert or overwrite, and getters fall back to 0 or to the name asked for, so a
 * reader needs no check for a missing entry.
 */
#include "core/graphics/ShaderGlobals.h"

#include <cmath>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  // Infinities are caught here as well as NaN, so the map holds finite values only.
  if (!std::isfinite(value)) {
    DevLog::Error("shader global " + std::string(name), "set to a value that is not a number; using 0");
    value = 0.0f;
  }
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

float ShaderGlobals::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void ShaderGlobals::SetTexture(std::string_view name, std::string_view texture) {
  if (texture.empty()) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
    return;
  }
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    textures_.emplace(std::string(name), std::string(texture));
  } else {
    it->second = texture;
  }
}

// Looks up one step only: if a stands for b and b for c, a still gives b. The result refers to the
// argument or to the map entry, so it lasts no longer than that one does.
const std::string& ShaderGlobals::TextureFor(const std::string& name) const {
  if (textures_.empty()) return name;
  auto it = textures_.find(name);
  return it == textures_.end() ? name : it->second;
}

ShaderGlobals& ShaderGlobals::Shared() {
  static ShaderGlobals instance;
  // A static initializer runs once, so the reset is registered on the first call only.
  static const bool registered = (detail::RegisterSharedReset([] { instance.Clear(); }), true);
  (void)registered;
  return instance;
}

}  // namespace gv
