/*
 * Rewrites the rate of each live emitter every frame, so a change of isOn needs no further call.
 */
#include "course/scenery/ParticleActivator.h"

namespace gv {

void ParticleActivator::OnFrame() {
  for (size_t i = 0; i < systems.size(); ++i) {
    ParticleSystem* system = systems[i].Get();
    if (system == nullptr) continue;
    system->emissionRate = isOn && i < emissionRates.size() ? emissionRates[i] : 0.0f;
  }
}

}  // namespace gv
