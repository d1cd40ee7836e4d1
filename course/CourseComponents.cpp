#include "course/CourseComponents.h"

#include <string_view>
#include <vector>

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "course/hazards/FallingWall.h"
#include "course/look/CourseLook.h"
#include "course/hazards/MovingObstacle.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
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

namespace {

using nlohmann::json;

const std::vector<std::string_view> kWorldNames{"World1"};
const std::vector<std::string_view> kModifierNames{"ZLocation", "ZSizeNear", "XScale", "ThreeLaneSwap"};
const std::vector<std::string_view> kSideNames{"Left", "Right"};
const std::vector<std::string_view> kCommandNames{"Jump", "Path"};

/// A modifier whose type is missing, unknown or outside the four values keeps that value and so
/// changes nothing, rather than quietly becoming a ZLocation modifier.
void ReadModifierType(const json& e, ReadContext& ctx, ModifierType& out) {
  int raw = -1;
  const json* value = FieldReader::Member(e, "type");
  if (value != nullptr && value->is_number_integer()) {
    ctx.Read(e, "type", raw);
  } else {
    ModifierType named = static_cast<ModifierType>(-1);
    ctx.ReadEnum(e, "type", named, kModifierNames);
    raw = static_cast<int>(named);
  }
  if (raw < 0 || raw >= static_cast<int>(kModifierNames.size())) {
    ctx.Error("type", "not a modifier type; the modifier changes nothing");
  }
  out = static_cast<ModifierType>(raw);
}

void RegisterTiles(ComponentRegistry& registry) {
  registry.Register<EnvironmentTile>([](const json& j, EnvironmentTile& c, ReadContext& ctx) {
    ctx.Read(j, "length", c.length);
    ctx.ReadComponentRefs(j, "cpuCheckpoints", c.cpuCheckpoints);
    ctx.ReadComponentRefs(j, "cpuMarkers", c.cpuMarkers);
    ctx.ReadComponentRefs(j, "cpuCommands", c.cpuCommands);
    ctx.ReadTemplates(j, "innerPrefabs", c.innerPrefabs);
    ctx.ReadRecords(j, "modifiers", c.modifiers, [&ctx](const json& e, ObstacleDifficultyModifier& m) {
      ReadModifierType(e, ctx, m.type);
      ctx.ReadNodeRef(e, "root", m.root);
      ctx.Read(e, "start", m.start);
      ctx.Read(e, "end", m.end);
      ctx.Read(e, "scaleFactor", m.scaleFactor);
      ctx.ReadNodeRefs(e, "allRoots", m.allRoots);
    });
    ctx.ReadComponentRefs(j, "variants", c.variants);
    ctx.ReadNodeRefs(j, "powerups", c.powerups);
    ctx.ReadNodeRefs(j, "dailyChallenge", c.dailyChallenge);
    ctx.ReadNodeRefs(j, "coinLines", c.coinLines);
  });
  registry.Register<ObstacleBlock>([](const json& j, ObstacleBlock& c, ReadContext& ctx) {
    ctx.ReadComponentRefs(j, "variants", c.variants);
    ctx.ReadNodeRefs(j, "powerupSpawns", c.powerupSpawns);
  });
  registry.Register<ObstacleVariant>([](const json& j, ObstacleVariant& c, ReadContext& ctx) {
    ctx.Read(j, "length", c.length);
    ctx.ReadTemplates(j, "variants", c.variants);
    ctx.ReadRecords(j, "worldVariants", c.worldVariants, [&ctx](const json& e, ObstacleWorldVariant& w) {
      ctx.ReadEnum(e, "worldType", w.worldType, kWorldNames);
      ctx.ReadTemplate(e, "variantPrefab", w.variantPrefab);
    });
  });
  registry.Register<ItemSpawn>([](const json& j, ItemSpawn& c, ReadContext& ctx) {
    ctx.ReadTemplates(j, "itemPrefabs", c.itemPrefabs);
    ctx.Read(j, "itemID", c.itemID);
    ctx.Read(j, "preventDuplicates", c.preventDuplicates);
  });
  registry.Register<PowerupSpawn>([](const json& j, PowerupSpawn& c, ReadContext& ctx) {
    ctx.ReadTemplates(j, "powerupPrefabs", c.powerupPrefabs);
    ctx.Read(j, "height", c.height);
  });
  registry.Register<CoinLinePattern>([](const json& j, CoinLinePattern& c, ReadContext& ctx) {
    ctx.Read(j, "length", c.length);
    ctx.Read(j, "spacing", c.spacing);
    ctx.Read(j, "height", c.height);
  });
  registry.Register<CoinArcPattern>([](const json& j, CoinArcPattern& c, ReadContext& ctx) {
    ctx.Read(j, "length", c.length);
    ctx.Read(j, "spacing", c.spacing);
    ctx.Read(j, "height", c.height);
    ctx.Read(j, "magnitude", c.magnitude);
  });
  registry.Register<FoodItemDropObject>([](const json& j, FoodItemDropObject& c, ReadContext& ctx) {
    ctx.ReadNodeRef(j, "droppedObject", c.droppedObject);
    ctx.Read(j, "objectDropZOffset", c.objectDropZOffset);
  });
  registry.Register<DailyChallengeItem>();
  registry.Register<CPUMarker>(
      [](const json& j, CPUMarker& c, ReadContext& ctx) { ctx.Read(j, "potentialPoints", c.potentialPoints); });
  registry.Register<CPUCheckpoint>([](const json& j, CPUCheckpoint& c, ReadContext& ctx) {
    ctx.Read(j, "paths", c.paths);
    ctx.Read(j, "length", c.length);
  });
  registry.Register<CPUCommandMarker>([](const json& j, CPUCommandMarker& c, ReadContext& ctx) {
    // "type" names the component itself, so the marker's own type is written "commandType".
    ctx.ReadEnum(j, "commandType", c.type, kCommandNames);
    ctx.Read(j, "activateWidth", c.activateWidth);
    ctx.Read(j, "activateLength", c.activateLength);
  });
}

void RegisterPieces(ComponentRegistry& registry) {
  registry.Register<QuarterPipe>([](const json& j, QuarterPipe& c, ReadContext& ctx) {
    ctx.ReadEnum(j, "direction", c.direction, kSideNames);
    ctx.Read(j, "quarterCircumference", c.quarterCircumference);
    ctx.Read(j, "width", c.width);
    ctx.Read(j, "height", c.height);
    ctx.ReadComponentRef(j, "quarterCollider", c.quarterCollider);
  });
  registry.Register<Loop>([](const json& j, Loop& c, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "loopCollider", c.loopCollider);
    ctx.Read(j, "circumference", c.circumference);
  });
  registry.Register<SidewaysLoop>([](const json& j, SidewaysLoop& c, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "loopCollider", c.loopCollider);
    ctx.Read(j, "circumference", c.circumference);
  });
  registry.Register<AngledRailDefinition>([](const json& j, AngledRailDefinition& c, ReadContext& ctx) {
    ctx.Read(j, "lowestPoint", c.lowestPoint);
    ctx.Read(j, "highestPoint", c.highestPoint);
  });
  registry.Register<DoubleQuarterpipe>([](const json& j, DoubleQuarterpipe& c, ReadContext& ctx) {
    ctx.ReadNodeRef(j, "c1", c.c1);
    ctx.ReadNodeRef(j, "c2", c.c2);
    ctx.Read(j, "radius", c.radius);
    ctx.ReadEnum(j, "direction", c.direction, kSideNames);
  });
  registry.Register<SpineTransfer>([](const json& j, SpineTransfer& c, ReadContext& ctx) {
    ctx.ReadNodeRef(j, "c1", c.c1);
    ctx.ReadNodeRef(j, "c2", c.c2);
    ctx.Read(j, "radius", c.radius);
  });
  registry.Register<RampJumpMultiplier>(
      [](const json& j, RampJumpMultiplier& c, ReadContext& ctx) { ctx.Read(j, "multiplier", c.multiplier); });
}

void RegisterHazards(ComponentRegistry& registry) {
  registry.Register<MovingObstacle>([](const json& j, MovingObstacle& c, ReadContext& ctx) {
    ctx.Read(j, "movementVector", c.movementVector);
    ctx.Read(j, "playerOffset", c.playerOffset);
    ctx.Read(j, "stopOnArrival", c.stopOnArrival);
    ctx.Read(j, "continueAfterPlayerStop", c.continueAfterPlayerStop);
    ctx.ReadComponentRef(j, "_c", c._c);
  });
  registry.Register<MovingObstacleRepeat>([](const json& j, MovingObstacleRepeat& c, ReadContext& ctx) {
    ctx.Read(j, "targetOffset", c.targetOffset);
    ctx.Read(j, "repeatInterval", c.repeatInterval);
    ctx.Read(j, "delay", c.delay);
  });
  registry.Register<SineMovingObstacle>([](const json& j, SineMovingObstacle& c, ReadContext& ctx) {
    ctx.Read(j, "magnitudeVector", c.magnitudeVector);
    ctx.Read(j, "speed", c.speed);
    ctx.Read(j, "distanceBased", c.distanceBased);
    ctx.Read(j, "playerOffset", c.playerOffset);
    ctx.Read(j, "stopOnArrival", c.stopOnArrival);
    ctx.Read(j, "fixRotation", c.fixRotation);
    ctx.Read(j, "movementCycleLength", c.movementCycleLength);
    ctx.Read(j, "checkForPriorCollision", c.checkForPriorCollision);
    ctx.ReadComponentRef(j, "_c", c._c);
    ctx.ReadComponentRefs(j, "optionalColliders", c.optionalColliders);
    ctx.Read(j, "t", c.t);
    ctx.Read(j, "randomize", c.randomize);
    ctx.Read(j, "useCenter", c.useCenter);
  });
  registry.Register<RotatingObstacle>([](const json& j, RotatingObstacle& c, ReadContext& ctx) {
    ctx.Read(j, "rotationVector", c.rotationVector);
    ctx.Read(j, "distanceBased", c.distanceBased);
    ctx.Read(j, "continueAfterPlayerStop", c.continueAfterPlayerStop);
    ctx.Read(j, "playerOffset", c.playerOffset);
    ctx.Read(j, "stopOnArrival", c.stopOnArrival);
    ctx.Read(j, "fixRotation", c.fixRotation);
    ctx.Read(j, "rotationLength", c.rotationLength);
    ctx.Read(j, "maxRecordedRotation", c.maxRecordedRotation);
  });
  registry.Register<FallingWall>([](const json& j, FallingWall& c, ReadContext& ctx) {
    ctx.Read(j, "playerOffset", c.playerOffset);
    ctx.Read(j, "movementVector", c.movementVector);
    ctx.Read(j, "stopOnArrival", c.stopOnArrival);
    ctx.Read(j, "continueAfterPlayerStop", c.continueAfterPlayerStop);
    ctx.ReadComponentRef(j, "_c", c._c);
  });
}

void RegisterScenery(ComponentRegistry& registry) {
  registry.Register<ParallaxObject>([](const json& j, ParallaxObject& c, ReadContext& ctx) {
    ctx.Read(j, "minZ", c.minZ);
    ctx.Read(j, "maxZ", c.maxZ);
    ctx.Read(j, "speed", c.speed);
    ctx.Read(j, "speedConstant", c.speedConstant);
  });
  registry.Register<BackgroundAnchor>(
      [](const json& j, BackgroundAnchor& c, ReadContext& ctx) { ctx.Read(j, "factor", c.factor); });
  registry.Register<ColorChange>([](const json& j, ColorChange& c, ReadContext& ctx) {
    ctx.Read(j, "colors", c.colors);
    ctx.Read(j, "distanceBetweenColors", c.distanceBetweenColors);
    ctx.ReadComponentRef(j, "renderer", c.renderer);
  });
  registry.Register<MaterialTiler>(
      [](const json& j, MaterialTiler& c, ReadContext& ctx) { ctx.Read(j, "speed", c.speed); });
  registry.Register<ParticleActivator>([](const json& j, ParticleActivator& c, ReadContext& ctx) {
    ctx.ReadComponentRefs(j, "systems", c.systems);
    ctx.Read(j, "emissionRates", c.emissionRates);
    ctx.Read(j, "isOn", c.isOn);
  });
  registry.Register<TimedDestroy>(
      [](const json& j, TimedDestroy& c, ReadContext& ctx) { ctx.Read(j, "delay", c.delay); });
  registry.Register<Rotation>([](const json& j, Rotation& c, ReadContext& ctx) {
    ctx.Read(j, "rotationSpeed", c.rotationSpeed);
    ctx.Read(j, "local", c.local);
    ctx.Read(j, "useTimeScale", c.useTimeScale);
  });
  registry.Register<SineMovement>([](const json& j, SineMovement& c, ReadContext& ctx) {
    ctx.Read(j, "movement", c.movement);
    ctx.Read(j, "t", c.t);
    ctx.Read(j, "speed", c.speed);
    ctx.Read(j, "randomize", c.randomize);
    ctx.Read(j, "abs", c.abs);
    ctx.Read(j, "invert", c.invert);
  });
  registry.Register<AnimateScale>([](const json& j, AnimateScale& c, ReadContext& ctx) {
    ctx.Read(j, "startScale", c.startScale);
    ctx.Read(j, "scaleAddMagnitude", c.scaleAddMagnitude);
    ctx.Read(j, "speed", c.speed);
    ctx.Read(j, "t", c.t);
  });
  registry.Register<TestCurve>([](const json& j, TestCurve& c, ReadContext& ctx) {
    ctx.Read(j, "deactivateInEditor", c.deactivateInEditor);
    ctx.Read(j, "x", c.x);
    ctx.Read(j, "y", c.y);
    ctx.Read(j, "z", c.z);
  });
  registry.Register<EnvironmentSide>(
      [](const json& j, EnvironmentSide& c, ReadContext& ctx) { ctx.ReadTemplates(j, "sidePrefabs", c.sidePrefabs); });
}

}  // namespace

void RegisterCourseComponents(ComponentRegistry& registry) {
  // Course content draws with the game's look, so its names are known before a template is read.
  CourseLook::Install();
  registry.Register<EnvironmentController>([](const json& j, EnvironmentController& c, ReadContext& ctx) {
    ctx.Read(j, "randomize", c.randomize);
    ctx.Read(j, "mainMaterial", c.mainMaterial);
  });
  RegisterTiles(registry);
  RegisterPieces(registry);
  RegisterHazards(registry);
  RegisterScenery(registry);
}

}  // namespace gv
