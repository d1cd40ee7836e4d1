#include "course/scenery/ParticleActivator.h"

namespace gv {

void ParticleActivator::OnFrame() {
  currentRates.assign(systems.size(), 0.0f);
  if (!isOn) return;
  for (size_t i = 0; i < systems.size() && i < emissionRates.size(); ++i) currentRates[i] = emissionRates[i];
}

}  // namespace gv
