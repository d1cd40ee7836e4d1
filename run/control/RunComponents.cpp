/*
 * Passes one registry through the registration function of each run module in turn, so that a
 * single call at start-up makes the scene, gameplay, tutorial, player, contact and
 * character-variation components known to it.
 */
#include "run/control/RunComponents.h"

#include "run/control/GameplayController.h"
#include "run/control/GameplayTutorialController.h"
#include "run/control/SceneController.h"
#include "run/skater/CharacterVariation.h"
#include "run/skater/Player.h"
#include "run/skater/PlayerContacts.h"

namespace gv {

void RegisterRunComponents(ComponentRegistry& registry) {
  RegisterSceneComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterTutorialRunComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterContactComponents(registry);
  RegisterCharacterVariationComponents(registry);
}

}  // namespace gv
