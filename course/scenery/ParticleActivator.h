#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// Switches a group of particle emitters on (at their authored rates) and off.
class ParticleActivator final : public ComponentOf<ParticleActivator> {
 public:
  static constexpr std::string_view kTypeName = "ParticleActivator";
  static constexpr uint32_t kHooks = kHookFrame;

  std::vector<NodeRef> systems;        ///< the emitter nodes
  std::vector<float> emissionRates;    ///< authored rate of each emitter, particles per second
  bool isOn = false;
  std::vector<float> currentRates;     ///< the rate each emitter runs at now (0 when off)

  void OnFrame() override;
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(systems); }
};

}  // namespace gv
