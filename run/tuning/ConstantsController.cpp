#include "run/tuning/ConstantsController.h"

#include <fstream>
#include <sstream>

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/templates/ReadContext.h"
#include "run/tuning/ModuleReaders.h"

namespace gv {

ConstantsController::ConstantsController() { LinkModules(); }

ConstantsController::ConstantsController(const ConstantsController& other)
    : ComponentOf<ConstantsController>(other),
      scene(other.scene),
      cpuPlayer(other.cpuPlayer),
      player(other.player),
      points(other.points),
      environment(other.environment),
      upgrades(other.upgrades),
      gamePowerups(other.gamePowerups),
      skaters(other.skaters),
      boards(other.boards),
      missions(other.missions),
      ui(other.ui),
      products(other.products),
      app(other.app),
      rewardAds(other.rewardAds),
      leaderboards(other.leaderboards),
      tutorial(other.tutorial),
      sound(other.sound) {
  LinkModules();
}

void ConstantsController::LinkModules() {
  player.upgrades = &upgrades;
  points.upgrades = &upgrades;
}

namespace {
// The cached lookup; its reset runs with every other shared slot when the engine goes away.
struct CachedConstants {
  CompRef<ConstantsController> ref;
};
}  // namespace

ConstantsController& ConstantsController::Shared() {
  CachedConstants* cache = SharedSlot<CachedConstants>::Get();
  static CachedConstants storage;
  if (cache == nullptr) {
    storage.ref = {};
    SharedSlot<CachedConstants>::Install(&storage);
    cache = &storage;
  }
  if (ConstantsController* found = cache->ref.Get()) return *found;
  if (Engine::HasCurrent()) {
    for (ConstantsController* candidate : Engine::Current().GetScene().FindAll<ConstantsController>(true)) {
      if (candidate->GetNode().Name() == "Constants") {
        cache->ref = CompRef<ConstantsController>(candidate);
        return *candidate;
      }
    }
  }
  DevLog::Error("Setup error", "the scene has no ConstantsController on a node named \"Constants\"; defaults used");
  static ConstantsController fallback;
  return fallback;
}

namespace {

template <typename Module>
void ReadModuleFile(TemplateLibrary& library, const std::string& folder, const char* name, Module& module) {
  const std::string file = folder + "/" + name + ".json";
  std::ifstream in(library.ResolveDataPath(file), std::ios::binary);
  if (!in) {
    DevLog::Error(file, "tuning file not found; defaults used");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    DevLog::Error(file, "not a JSON object (malformed file); defaults used");
    return;
  }
  ReadContext ctx(file, library);
  ReadModule(document, ctx, module);
}

// Node paths from the scene's root.
const FieldTable<SceneDataModule>& SceneReferenceFields() {
  static const FieldTable<SceneDataModule> table{
      Field("gameplayCamera", &SceneDataModule::gameplayCamera),
      Field("gameplayLight", &SceneDataModule::gameplayLight),
      Field("backgroundCamera", &SceneDataModule::backgroundCamera),
  };
  return table;
}

}  // namespace

const FieldTable<ConstantsController>& ConstantsController::Fields() {
  static const FieldTable<ConstantsController> table{Field(&ConstantsController::scene, SceneReferenceFields())};
  return table;
}

void RegisterTuningComponents(ComponentRegistry& registry) {
  registry.Register<ConstantsController>([](const nlohmann::json& j, ConstantsController& c, ReadContext& ctx) {
    std::string folder = "tuning";
    ctx.Read(j, "tuning", folder);
    TemplateLibrary& library = ctx.Library();
    ReadModuleFile(library, folder, "scene", c.scene);
    ReadModuleFile(library, folder, "cpuPlayer", c.cpuPlayer);
    ReadModuleFile(library, folder, "player", c.player);
    ReadModuleFile(library, folder, "points", c.points);
    ReadModuleFile(library, folder, "environment", c.environment);
    ReadModuleFile(library, folder, "upgrades", c.upgrades);
    ReadModuleFile(library, folder, "gamePowerups", c.gamePowerups);
    ReadModuleFile(library, folder, "skaters", c.skaters);
    ReadModuleFile(library, folder, "boards", c.boards);
    ReadModuleFile(library, folder, "missions", c.missions);
    ReadModuleFile(library, folder, "ui", c.ui);
    ReadModuleFile(library, folder, "products", c.products);
    ReadModuleFile(library, folder, "app", c.app);
    ReadModuleFile(library, folder, "rewardAds", c.rewardAds);
    ReadModuleFile(library, folder, "leaderboards", c.leaderboards);
    ReadModuleFile(library, folder, "tutorial", c.tutorial);
    ReadModuleFile(library, folder, "sound", c.sound);
  });
}

}  // namespace gv
