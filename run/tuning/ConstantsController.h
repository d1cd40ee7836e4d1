#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "run/tuning/AudioDataModule.h"
#include "run/tuning/CPUPlayerDataModule.h"
#include "run/tuning/CatalogueModules.h"
#include "run/tuning/EnvironmentDataModule.h"
#include "run/tuning/GamePowerupsModule.h"
#include "run/tuning/MissionsDataModule.h"
#include "run/tuning/PlayerDataModule.h"
#include "run/tuning/PointsDataModule.h"
#include "run/tuning/SceneDataModule.h"
#include "run/tuning/ServiceModules.h"
#include "run/tuning/TutorialDataModule.h"
#include "run/tuning/UIAssetModule.h"
#include "run/tuning/UpgradesDataModule.h"

namespace gv {

class ComponentRegistry;
class TemplateLibrary;

/// Every number, asset reference and configured text the game is tuned with, one module per
/// concern. Values come from data/tuning/<module>.json (read when the scene is loaded); code
/// never writes them. A few values are derived on read from the saved upgrade levels.
class ConstantsController final : public ComponentOf<ConstantsController> {
 public:
  static constexpr std::string_view kTypeName = "ConstantsController";
  static constexpr uint32_t kHooks = kHookFrame;
  /// The scene-look module's references, written on the entry since they name nodes of the
  /// scene; every other value comes from the module files.
  static const FieldTable<ConstantsController>& Fields();

  ConstantsController();
  ConstantsController(const ConstantsController& other);

  /// The tuning component of the loaded scene: the first ConstantsController on a node named
  /// "Constants", found on first use and again whenever the cached one is gone. A scene without
  /// one is a setup error: it is logged and a controller holding the defaults answers instead.
  static ConstantsController& Shared();

  /// Reads one tuning module ("player", "sound" …: the name of its file in the tuning folder)
  /// from the text of its file into this controller; false for a name that is no module. A
  /// malformed text or field is logged, and what it could not give keeps its default.
  bool ReadModuleText(std::string_view module, std::string_view text, const std::string& file,
                      TemplateLibrary& library);
  /// The modules' names, in the order they are read.
  static const std::vector<std::string_view>& ModuleNames();

  SceneDataModule scene;
  CPUPlayerDataModule cpuPlayer;
  PlayerDataModule player;
  PointsDataModule points;
  EnvironmentDataModule environment;
  UpgradesDataModule upgrades;
  GamePowerupsModule gamePowerups;
  SkatersDataModule skaters;
  BoardsDataModule boards;
  MissionsDataModule missions;
  UIAssetModule ui;
  VirtualProductsModule products;
  AppDataModule app;
  RewardAdsModule rewardAds;
  LeaderboardsDataModule leaderboards;
  TutorialDataModule tutorial;
  AudioDataModule sound;

  /// Re-applies the scene look every frame, so a tuned value shows at once.
  void OnFrame() override { scene.Apply(GetScene()); }

 private:
  void LinkModules();
  /// Calls visit(name, module) for every module, in reading order.
  template <typename Visit>
  void ForEachModule(Visit&& visit);
};

/// Registers the ConstantsController: its field table, then the module files from the folder its
/// entry may name ("tuning": "tuning" by default).
void RegisterTuningComponents(ComponentRegistry& registry);

}  // namespace gv
