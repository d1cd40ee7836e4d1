#pragma once

#include <vector>

#include "core/graphics/ParticleSystem.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// Switches a group of particle emitters on (at their authored rates) and off.
class ParticleActivator final : public ComponentOf<ParticleActivator> {
 public:
  static constexpr std::string_view kTypeName = "ParticleActivator";
  static constexpr uint32_t kHooks = kHookFrame;

  std::vector<CompRef<ParticleSystem>> systems;  ///< the emitters; a destroyed one is skipped
  std::vector<float> emissionRates;  ///< authored rate of each emitter, particles per second; missing entries emit 0
  bool isOn = false;

  void OnFrame() override;
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(systems); }
};

}  // namespace gv
