/*
 * Holds the tuning modules in one scene component, loads each from its own JSON file and hands the
 * component out through Shared(). ForEachModule is the list that ties names to members: its names
 * become the file names, and ReadModuleText walks it to find the module a text belongs to. A file
 * that is absent or malformed is logged and costs only its own module, which keeps its defaults.
 */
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

// A memberwise copy would leave the upgrades pointers of player and points aimed at the other
// object, so they are linked again in the body. A new module must be added to this list too, or
// copies get its defaults instead of the loaded values.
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

// The pointers aim into this same object, so they hold only while it stays at its address.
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

// Tries the cached reference, then the scene, then static defaults. The fallback is never cached,
// so each such call searches and logs again, and a component that appears later is still found.
ConstantsController& ConstantsController::Shared() {
  CachedConstants* cache = SharedSlot<CachedConstants>::Get();
  static CachedConstants storage;
  if (cache == nullptr) {
    // An empty slot can mean the engine has gone away since the last use, so the old reference is
    // dropped before the storage is installed again.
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
void ReadModuleJson(std::string_view text, const std::string& file, TemplateLibrary& library, Module& module) {
  // With exceptions turned off by the last argument, a syntax error comes back as a discarded
  // value for the check below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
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

// Each module has its own type, so the visitor must be generic.
template <typename Visit>
void ConstantsController::ForEachModule(Visit&& visit) {
  visit("scene", scene);
  visit("cpuPlayer", cpuPlayer);
  visit("player", player);
  visit("points", points);
  visit("environment", environment);
  visit("upgrades", upgrades);
  visit("gamePowerups", gamePowerups);
  visit("skaters", skaters);
  visit("boards", boards);
  visit("missions", missions);
  visit("ui", ui);
  visit("products", products);
  visit("app", app);
  visit("rewardAds", rewardAds);
  visit("leaderboards", leaderboards);
  visit("tutorial", tutorial);
  visit("sound", sound);
}

bool ConstantsController::ReadModuleText(std::string_view module, std::string_view text, const std::string& file,
                                         TemplateLibrary& library) {
  bool known = false;
  ForEachModule([&](std::string_view name, auto& into) {
    if (name != module) return;
    known = true;
    ReadModuleJson(text, file, library, into);
  });
  // True means the name matched, even if the text was malformed and nothing was read.
  return known;
}

const std::vector<std::string_view>& ConstantsController::ModuleNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    // ForEachModule needs an object, so a throwaway one supplies the names, once.
    ConstantsController scratch;
    scratch.ForEachModule([&](std::string_view name, auto&) { list.push_back(name); });
    return list;
  }();
  return names;
}

void RegisterTuningComponents(ComponentRegistry& registry) {
  registry.Register<ConstantsController>([](const nlohmann::json& j, ConstantsController& c, ReadContext& ctx) {
    std::string folder = "tuning";
    ctx.Read(j, "tuning", folder);
    TemplateLibrary& library = ctx.Library();
    for (const std::string_view name : ConstantsController::ModuleNames()) {
      // With the default folder, the module "player" comes from tuning/player.json.
      const std::string file = folder + "/" + std::string(name) + ".json";
      std::ifstream in(library.ResolveDataPath(file), std::ios::binary);
      if (!in) {
        DevLog::Error(file, "tuning file not found; defaults used");
        continue;
      }
      std::stringstream text;
      // An empty file gives an empty text, which then fails to parse and is reported as malformed.
      text << in.rdbuf();
      c.ReadModuleText(name, text.str(), file, library);
    }
  });
}

}  // namespace gv
