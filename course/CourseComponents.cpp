/*
 * Makes the course's component types known to the registry that template reading relies on, in one
 * straight pass with no conditions and no result. The look is installed first, then each type is
 * registered by its class alone, which is why every component header has to be included here. The
 * call belongs at startup, ahead of the first course template that is read.
 */
#include "course/CourseComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "course/hazards/FallingWall.h"
#include "course/hazards/MovingObstacle.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
#include "course/look/CourseLook.h"
#include "course/pieces/AngledRailDefinition.h"
#include "course/pieces/DoubleQuarterpipe.h"
#include "course/pieces/Loop.h"
#include "course/pieces/QuarterPipe.h"
#include "course/pieces/RampJumpMultiplier.h"
#include "course/pieces/SidewaysLoop.h"
#include "course/pieces/SpineTransfer.h"
#include "course/scenery/AnimateScale.h"
#include "course/scenery/BackgroundAnchor.h"
#include "course/scenery/ColorChange.h"
#include "course/scenery/EnvironmentSide.h"
#include "course/scenery/MaterialTiler.h"
#include "course/scenery/ParallaxObject.h"
#include "course/scenery/ParticleActivator.h"
#include "course/scenery/Rotation.h"
#include "course/scenery/SineMovement.h"
#include "course/scenery/TestCurve.h"
#include "course/scenery/TimedDestroy.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/CPUCheckpoint.h"
#include "course/tiles/CPUCommandMarker.h"
#include "course/tiles/CPUMarker.h"
#include "course/tiles/CoinArcPattern.h"
#include "course/tiles/CoinLinePattern.h"
#include "course/tiles/DailyChallengeItem.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/FoodItemDropObject.h"
#include "course/tiles/ItemSpawn.h"
#include "course/tiles/ObstacleBlock.h"
#include "course/tiles/ObstacleVariant.h"
#include "course/tiles/PowerupSpawn.h"

namespace gv {

// A new course component needs both its include above and a Register line here. The lines follow
// the folders of the includes: streaming, tiles, pieces, hazards, then scenery.
void RegisterCourseComponents(ComponentRegistry& registry) {
  // Course content draws with the game's look, so its names are known before a template is read.
  CourseLook::Install();
  registry.Register<EnvironmentController>();
  // Tile content starts here: tiles, blocks, spawns, coin patterns and the CPU markers.
  // TemplateDerivation.cpp fills in reference lists for EnvironmentTile and ObstacleBlock.
  registry.Register<EnvironmentTile>();
  registry.Register<ObstacleBlock>();
  registry.Register<ObstacleVariant>();
  registry.Register<ItemSpawn>();
  registry.Register<PowerupSpawn>();
  registry.Register<CoinLinePattern>();
  registry.Register<CoinArcPattern>();
  registry.Register<FoodItemDropObject>();
  registry.Register<DailyChallengeItem>();
  registry.Register<CPUMarker>();
  registry.Register<CPUCheckpoint>();
  registry.Register<CPUCommandMarker>();
  // Pieces start here. QuarterPipe, Loop and SidewaysLoop carry sizes that the derivation step
  // computes from their box volumes.
  registry.Register<QuarterPipe>();
  registry.Register<Loop>();
  registry.Register<SidewaysLoop>();
  registry.Register<AngledRailDefinition>();
  registry.Register<DoubleQuarterpipe>();
  registry.Register<SpineTransfer>();
  registry.Register<RampJumpMultiplier>();
  // Hazards start here, up to FallingWall.
  registry.Register<MovingObstacle>();
  registry.Register<MovingObstacleRepeat>();
  registry.Register<SineMovingObstacle>();
  registry.Register<RotatingObstacle>();
  registry.Register<FallingWall>();
  // The rest are scenery components.
  registry.Register<ParallaxObject>();
  registry.Register<BackgroundAnchor>();
  registry.Register<ColorChange>();
  registry.Register<MaterialTiler>();
  registry.Register<ParticleActivator>();
  registry.Register<TimedDestroy>();
  registry.Register<Rotation>();
  registry.Register<SineMovement>();
  registry.Register<AnimateScale>();
  registry.Register<TestCurve>();
  registry.Register<EnvironmentSide>();
}

}  // namespace gv
