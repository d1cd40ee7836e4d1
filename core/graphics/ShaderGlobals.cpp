#include "core/graphics/ShaderGlobals.h"

#include <cmath>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    DevLog::Write("ShaderGlobals: " + std::string(name) + " set to a value that is not a number; using 0");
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

ShaderGlobals& ShaderGlobals::Shared() {
  static ShaderGlobals instance;
  static const bool registered = (detail::RegisterSharedReset([] { instance.Clear(); }), true);
  (void)registered;
  return instance;
}

}  // namespace gv
