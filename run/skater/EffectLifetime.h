#pragma once

#include "core/scene/Component.h"

namespace gv {

class ComponentRegistry;

/// Removes a spawned one-shot effect (landing dust, a crash burst) once it has played.
class EffectLifetime final : public ComponentOf<EffectLifetime> {
 public:
  static constexpr std::string_view kTypeName = "EffectLifetime";
  static constexpr uint32_t kHooks = kHookFixedStep;

  float seconds = 1.0f;  ///< time left, unscaled seconds; the node goes at 0

  void OnFixedStep() override;
};

}  // namespace gv
