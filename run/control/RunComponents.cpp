#include "run/control/RunComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"
#include "run/skater/EffectLifetime.h"
#include "run/skater/Player.h"

namespace gv {

void RegisterRunComponents(ComponentRegistry& registry) {
  RegisterSceneComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterPlayerComponents(registry);
  registry.Register<EffectLifetime>([](const nlohmann::json& j, EffectLifetime& e, ReadContext& ctx) {
    ctx.Read(j, "seconds", e.seconds);
  });
}

}  // namespace gv
