#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "run/tuning/EnvironmentDataModule.h"

namespace gv {

class EnvironmentTile;

/// The course of the main run: keeps a window of tiles between minZ and maxZ of the environment
/// module, laying the next tile ahead when the course ends before maxZ and removing tiles whose far
/// end has passed minZ. Tiles are children of this node, placed in its space at x = 0, y = 0.
///
/// Content errors never stop a run: a tile template that cannot be built (missing, without an
/// EnvironmentTile, not longer than 0, or with an obstacle block lacking its ObstacleBlock) is left
/// out of the rotation with a log line, and a world whose rotation ends up empty keeps laying its
/// start tile. Without a usable start tile a plain floor stands in.
class EnvironmentController final : public ComponentOf<EnvironmentController> {
 public:
  static constexpr std::string_view kTypeName = "EnvironmentController";
  static const FieldTable<EnvironmentController>& Fields() {
    static const FieldTable<EnvironmentController> table{
        Field("randomize", &EnvironmentController::randomize),
        Field("mainMaterial", &EnvironmentController::mainMaterial),
    };
    return table;
  }
  static constexpr int kNoSecondaryDue = std::numeric_limits<int>::max();

  EnvironmentController() = default;
  EnvironmentController(const EnvironmentController& other);
  ~EnvironmentController() override;

  /// The main course: the controller that last loaded a world, or nullptr.
  static EnvironmentController* Shared();

  float lastTileEndZ = 0.0f;  ///< far end of the course in this node's space, shifted with the tiles
  std::vector<CompRef<EnvironmentTile>> activeTiles;  ///< in the order laid, ascending z
  bool randomize = true;      ///< random choice (true) or the authored order (false)
  std::string mainMaterial = "CourseSurface";  ///< the course surface material shared by the tiles
  std::string mainTexture;    ///< main texture of mainMaterial chosen by the last reset ("" = authored)
  Environment currentEnvironment;
  int environmentTileIndex = 0;
  int secondaryEnvironmentTileIndex = 0;
  int tilesBeforeSecondary = 0;
  int lastRandomTileIndex = -1;
  int lastRandomSecondaryTileIndex = -1;
  /// Main texture per material name for the renderer: mainMaterial's entry follows mainTexture.
  std::map<std::string, std::string> materialTextures;
  Event<EnvironmentTile&> TileCreated;  ///< once per finished tile

  void Setup() { LoadWorld(); }
  void LoadWorld();
  void ResetSetup();
  void ReviveSetup();
  void PlaceHeadstartSetup();
  void MoveTiles(const Vec3& amount);
  void CreateNextTile();
  void CreateTile(const TemplateRef& tileTemplate);
  void CreateStartTile();

  /// Difficulty of the next laid tile: the run's distance over maxSpeedDistance, clamped to 0 ... 1.
  static float CurrentDifficulty();

  void OnDestroy() override;

 private:
  /// Lays a copy of the template at lastTileEndZ; modifiers only for regular, secondary and
  /// revive tiles, and block variants only where the inner copy is an obstacle block.
  void Lay(const TemplateRef& tileTemplate, bool applyDifficulty);
  void RemoveAllTiles();
  void ResetCounters();
  void ChooseSurfaceTexture();
  const TemplateRef& ChooseNextTemplate();
  /// Drops unusable templates from the rotation and repairs the start and revive tiles.
  void SanitizeEnvironment();
};

}  // namespace gv
