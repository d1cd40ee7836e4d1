#pragma once

#include <vector>

#include "core/graphics/ParticleSystem.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Switches a group of particle emitters on (at their authored rates) and off.
class ParticleActivator final : public ComponentOf<ParticleActivator> {
 public:
  static constexpr std::string_view kTypeName = "ParticleActivator";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<ParticleActivator>& Fields() {
    static const FieldTable<ParticleActivator> table{
        Field("systems", &ParticleActivator::systems),
        Field("emissionRates", &ParticleActivator::emissionRates, kEmissionRange),
        Field("isOn", &ParticleActivator::isOn),
    };
    return table;
  }

  std::vector<CompRef<ParticleSystem>> systems;  ///< the emitters; a destroyed one is skipped
  std::vector<float> emissionRates;  ///< authored rate of each emitter, particles per second; missing entries emit 0
  bool isOn = false;

  void OnFrame() override;
};

}  // namespace gv
