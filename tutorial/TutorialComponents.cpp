/*
 * Makes the tutorial's components known to the registry it is given, while the arrow's shape goes
 * to LookNames.
 */
#include "tutorial/TutorialComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialEnvironmentController.h"
#include "tutorial/TutorialTile.h"
#include "tutorial/TutorialTriggers.h"

namespace gv {

void RegisterTutorialComponents(ComponentRegistry& registry) {
  TutorialArrow::InstallShape();
  registry.Register<TutorialEnvironmentController>();
  registry.Register<TutorialTile>();
  // A further marker kind needs a line here and also a list in TutorialTile, because re-arming
  // goes through those lists.
  registry.Register<TutorialJumpTrigger>();
  registry.Register<TutorialSlamTrigger>();
  registry.Register<TutorialSwipeTrigger>();
  registry.Register<TutorialGrabTrigger>();
  registry.Register<TutorialEndGrabTrigger>();
  registry.Register<TutorialDoubleTapTrigger>();
  registry.Register<TutorialArrow>();
}

}  // namespace gv
