/*
 * Builds and advances the course as a chain of tiles laid end to end. LoadWorld copies the world's
 * data, replaces or drops what cannot be laid, and then resets the course to a single start tile.
 * From there MoveTiles drives everything: it shifts the laid tiles and, when the chain ends short
 * of maxZ, has the next template chosen and laid. Each tile goes through Lay, which places it at
 * lastTileEndZ and moves that value on by the tile's length, so the value must always shift
 * together with the tiles.
 */
#include "course/streaming/EnvironmentController.h"

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "course/RunContext.h"
#include "course/streaming/LaidTiles.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/ObstacleBlock.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

constexpr std::string_view kFallbackTileName = "course/built-in/fallback_floor";

// A flat stretch with side walls, laid only when the authored start tile cannot be.
constexpr std::string_view kFallbackTile = R"({
  "name": "Tile_FallbackFloor",
  "components": [{"type": "EnvironmentTile", "length": 60}],
  "children": [
    {"name": "Floor", "components": [{"type": "BoxVolume", "center": [0, -0.5, 30], "size": [30, 1, 60]}]},
    {"name": "SideWall_Left", "components": [{"type": "BoxVolume", "center": [-15.5, 4, 30], "size": [1, 8, 60], "tag": "Obj_SideWall"}]},
    {"name": "SideWall_Right", "components": [{"type": "BoxVolume", "center": [15.5, 4, 30], "size": [1, 8, 60], "tag": "Obj_SideWall"}]}
  ]
})";

/// Why a template cannot be laid as a tile, or empty when it can.
std::string Unusable(const TemplateRef& ref, bool needsBlocks) {
  const Node* root = ref.Get();
  if (root == nullptr) return "missing template";
  const EnvironmentTile* tile = root->GetComponent<EnvironmentTile>();
  if (tile == nullptr) return "no EnvironmentTile on its root";
  // The negated comparison also rejects a NaN length, which would otherwise spoil lastTileEndZ for
  // the tiles that follow.
  if (!(tile->length > 0.0f)) return "EnvironmentTile.length is not positive";
  // Lay copies one of these blocks at random, so a single bad entry rules out the whole template.
  if (needsBlocks) {
    for (size_t i = 0; i < tile->innerPrefabs.size(); ++i) {
      const Node* block = tile->innerPrefabs[i].Get();
      if (block == nullptr || block->GetComponent<ObstacleBlock>() == nullptr) {
        return "innerPrefabs[" + std::to_string(i) + "] is not an obstacle block";
      }
    }
  }
  return {};
}

// Filters the list in place and keeps the order of the remaining templates, which the non-random
// rotation follows.
void KeepUsable(std::vector<TemplateRef>& list, const char* listName) {
  std::erase_if(list, [listName](const TemplateRef& ref) {
    const std::string why = Unusable(ref, true);
    if (why.empty()) return false;
    DevLog::Error("templates/" + ref.name + ".json", std::string("left out of ") + listName + ": " + why);
    return true;
  });
}

}  // namespace

// Of this class's own fields a copy takes only the two authored ones. Laid tiles, counters and
// event listeners stay with the original, so two controllers never manage the same tiles.
EnvironmentController::EnvironmentController(const EnvironmentController& other)
    : ComponentOf<EnvironmentController>(other),
      randomize(other.randomize),
      mainMaterial(other.mainMaterial) {}

EnvironmentController::~EnvironmentController() { SharedSlot<EnvironmentController>::Uninstall(this); }

EnvironmentController* EnvironmentController::Shared() { return SharedSlot<EnvironmentController>::Get(); }

void EnvironmentController::OnDestroy() { SharedSlot<EnvironmentController>::Uninstall(this); }

// With a maxSpeedDistance of 2000, a skater 500 along gets 0.25, and from 2000 on it stays at 1.
// No skater means 0; a distance that is not positive means full difficulty instead of a division
// by zero.
float EnvironmentController::CurrentDifficulty() {
  const CourseSkater* skater = RunContext::Shared().MainSkater();
  if (skater == nullptr) return 0.0f;
  const float maxSpeedDistance = ConstantsController::Shared().player.maxSpeedDistance;
  if (!(maxSpeedDistance > 0.0f)) return 1.0f;
  return Clamp01(skater->DistanceTraveled() / maxSpeedDistance);
}

void EnvironmentController::LoadWorld() {
  SharedSlot<EnvironmentController>::Install(this);
  const EnvironmentDataModule& module = ConstantsController::Shared().environment;
  const WorldType world = WorldType::World1;
  const Environment* found = nullptr;
  for (const Environment& environment : module.environments) {
    if (environment.type == world) {
      found = &environment;
      break;
    }
  }
  if (found != nullptr) {
    // A copy, because SanitizeEnvironment edits the lists and the tuning module must keep its
    // authored ones.
    currentEnvironment = *found;
  } else {
    DevLog::Error("tuning/environment.json", "environments: no entry for World1; a plain floor stands in");
    currentEnvironment = Environment{};
  }
  // Must come before ResetSetup, which lays the start tile straight away.
  SanitizeEnvironment();
  ResetSetup();
}

// The start tile is repaired before the revive tile, because the revive tile falls back to it.
void EnvironmentController::SanitizeEnvironment() {
  Environment& env = currentEnvironment;
  KeepUsable(env.tiles, "tiles");
  KeepUsable(env.secondaryTiles, "secondaryTiles");
  // Inner blocks are not checked here, since Lay copes with a start tile whose chosen block is
  // missing.
  if (const std::string why = Unusable(env.startTile, false); !why.empty()) {
    DevLog::Error("tuning/environment.json", "startTile \"" + env.startTile.name + "\": " + why + "; a plain floor stands in");
    TemplateLibrary& library = Engine::Current().Templates();
    const Node* fallback = library.Get(kFallbackTileName);
    // The built-in text is added only when the library has no template under this name yet.
    if (fallback == nullptr) fallback = library.AddFromText(kFallbackTileName, kFallbackTile);
    env.startTile = TemplateRef{std::string(kFallbackTileName), fallback};
  }
  if (const std::string why = Unusable(env.reviveTile, true); !why.empty()) {
    DevLog::Error("tuning/environment.json", "reviveTile \"" + env.reviveTile.name + "\": " + why + "; the start tile stands in");
    env.reviveTile = env.startTile;
  }
  if (env.tiles.empty()) {
    DevLog::Error("tuning/environment.json", "no usable regular tile; the start tile is laid over and over");
  }
}

void EnvironmentController::RemoveAllTiles() {
  for (const CompRef<EnvironmentTile>& ref : activeTiles) {
    if (EnvironmentTile* tile = ref.Get()) GetScene().Destroy(tile->GetNode());
  }
  activeTiles.clear();
}

void EnvironmentController::ResetCounters() {
  environmentTileIndex = 0;
  secondaryEnvironmentTileIndex = 0;
  // The first tile laid after a reset therefore begins at the near edge of the window.
  lastTileEndZ = ConstantsController::Shared().environment.minZ;
  // -1 matches no list index, so the first random pick has no predecessor to avoid.
  lastRandomTileIndex = -1;
  lastRandomSecondaryTileIndex = -1;
  tilesBeforeSecondary = currentEnvironment.tilesBetweenSecondary;
}

// The counters must be reset before the start tile is laid, because Lay reads lastTileEndZ. Only
// one tile is laid here; later MoveTiles calls add the rest, one at a time.
void EnvironmentController::ResetSetup() {
  RemoveAllTiles();
  ResetCounters();
  CreateStartTile();
  ChooseSurfaceTexture();
}

void EnvironmentController::ChooseSurfaceTexture() {
  const std::vector<std::string>& variations = currentEnvironment.variations;
  if (variations.empty()) {
    DevLog::Error("tuning/environment.json", "environment has no surface variations; the authored texture stays");
    return;
  }
  mainTexture = variations[static_cast<size_t>(Random::Shared().Range(static_cast<int>(variations.size())))];
  materialTextures[mainMaterial] = mainTexture;
}

// Rebuilds the course as a revive tile followed by fresh copies of the tiles that had not yet
// wholly passed z = 0. The random history and tilesBeforeSecondary are kept, so the rotation
// carries on where it was.
void EnvironmentController::ReviveSetup() {
  std::vector<TemplateRef> ahead;
  for (const CompRef<EnvironmentTile>& ref : activeTiles) {
    const EnvironmentTile* tile = ref.Get();
    // The template is noted now because RemoveAllTiles destroys the tile. A tile at z -20 with
    // length 60 ends at 40 and is kept; one at -70 ends at -10 and is not.
    if (tile != nullptr && tile->GetNode().LocalPosition().z + tile->length >= 0.0f) ahead.push_back(tile->source);
  }
  RemoveAllTiles();
  environmentTileIndex = 0;
  secondaryEnvironmentTileIndex = 0;
  lastTileEndZ = ConstantsController::Shared().environment.reviveStartZ;
  CreateTile(currentEnvironment.reviveTile);
  for (const TemplateRef& source : ahead) CreateTile(source);
}

void EnvironmentController::PlaceHeadstartSetup() {
  RemoveAllTiles();
  ResetCounters();
  CreateTile(currentEnvironment.reviveTile);
}

void EnvironmentController::MoveTiles(const Vec3& amount) {
  ShiftLaidTiles(GetScene(), activeTiles, amount, ConstantsController::Shared().environment.minZ);
  lastTileEndZ += amount.z;
  // Lays at most one tile per call. With maxZ 200, an end at 205 shifted by -10 becomes 195, and a
  // tile of length 60 then takes it to 255.
  if (lastTileEndZ < ConstantsController::Shared().environment.maxZ) CreateNextTile();
}

// Needs a non-empty tiles list, which CreateNextTile checks first. The result refers into
// currentEnvironment, so it holds only while those lists stay unchanged.
const TemplateRef& EnvironmentController::ChooseNextTemplate() {
  const Environment& env = currentEnvironment;
  // Set again on each call, so the countdown below can never reach zero without secondary tiles.
  if (env.secondaryTiles.empty()) tilesBeforeSecondary = kNoSecondaryDue;
  const bool secondaryDue = tilesBeforeSecondary <= 0;
  const std::vector<TemplateRef>& list = secondaryDue ? env.secondaryTiles : env.tiles;
  const int count = static_cast<int>(list.size());
  int index = 0;
  if (randomize) {
    int& last = secondaryDue ? lastRandomSecondaryTileIndex : lastRandomTileIndex;
    index = Random::Shared().RangeDiffering(count, last);
    last = index;
  } else {
    int& next = secondaryDue ? secondaryEnvironmentTileIndex : environmentTileIndex;
    // The modulo keeps the index in range even if the list is now shorter than when the index was
    // stored.
    index = next % count;
    next = (index + 1) % count;
  }
  if (secondaryDue) {
    // With tilesBetweenSecondary at 3, three regular tiles count it down to 0 and the fourth pick
    // is a secondary one.
    tilesBeforeSecondary = env.tilesBetweenSecondary;
  } else {
    --tilesBeforeSecondary;
  }
  return list[static_cast<size_t>(index)];
}

void EnvironmentController::CreateNextTile() {
  if (currentEnvironment.tiles.empty()) {
    // The rotation lost every tile to content errors: keep the run going on start tiles.
    Lay(currentEnvironment.startTile, false);
    return;
  }
  Lay(ChooseNextTemplate(), true);
}

void EnvironmentController::CreateTile(const TemplateRef& tileTemplate) { Lay(tileTemplate, true); }

void EnvironmentController::CreateStartTile() { Lay(currentEnvironment.startTile, false); }

void EnvironmentController::Lay(const TemplateRef& tileTemplate, bool applyDifficulty) {
  // Callers may pass any template, so it is checked again; this is what lets the root and its
  // EnvironmentTile be dereferenced below.
  if (!Unusable(tileTemplate, false).empty()) {
    DevLog::Error("templates/" + tileTemplate.name + ".json", "cannot be laid as a tile; skipped");
    return;
  }
  Scene& scene = GetScene();
  Node& copy = scene.Instantiate(*tileTemplate.Get(), &GetNode());
  EnvironmentTile& tile = *copy.GetComponent<EnvironmentTile>();
  // ReviveSetup lays the tile again from this.
  tile.source = tileTemplate;

  if (applyDifficulty) {
    const float difficulty = CurrentDifficulty();
    for (const ObstacleDifficultyModifier& modifier : tile.modifiers) modifier.Apply(difficulty);
  }

  copy.SetLocalPosition({0.0f, 0.0f, lastTileEndZ});
  activeTiles.emplace_back(&tile);
  // Advanced only after the tile is placed: with the end at 40, a tile of length 60 starts at 40
  // and leaves it at 100.
  lastTileEndZ += tile.length;

  if (!tile.innerPrefabs.empty()) {
    const TemplateRef& chosen =
        tile.innerPrefabs[static_cast<size_t>(Random::Shared().Range(static_cast<int>(tile.innerPrefabs.size())))];
    if (const Node* blockTemplate = chosen.Get()) {
      Node& block = scene.Instantiate(*blockTemplate, &copy);
      block.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
      if (applyDifficulty) {
        if (ObstacleBlock* obstacleBlock = block.GetComponent<ObstacleBlock>()) {
          for (const CompRef<ObstacleVariant>& variant : obstacleBlock->variants) {
            if (ObstacleVariant* v = variant.Get()) v->Load();
          }
        }
      }
    }
  }
  for (const CompRef<ObstacleVariant>& variant : tile.variants) {
    if (ObstacleVariant* v = variant.Get()) v->Load();
  }
  tile.LoadPowerups();
  // Raised last, so listeners see the tile with its position, inner block, variants and powerups
  // done.
  TileCreated.Raise(tile);
}

}  // namespace gv
