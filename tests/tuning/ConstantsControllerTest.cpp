/*
 * Checks how tuning constants get from JSON files, built-in defaults and upgrade levels to the
 * values the game reads. The fixture starts an engine, builds a small scene from JSON text and
 * reads the shared controller, while the development log shows which faults were reported. Tests
 * that need their own files write them to a temporary folder and restart the engine on it before
 * loading the scene. The shipped files are loaded with a wider set of component readers and must
 * log no error. The last test works without files: it fills a scene look in code and applies it to
 * live components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/animation/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/graphics/RenderSettings.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "core/ui/RegisterUiComponents.h"
#include "course/CourseComponents.h"
#include "progression/Boards.h"
#include "progression/Skaters.h"
#include "run/control/RunComponents.h"
#include "run/rivals/CPUPlayer.h"
#include "run/skater/SkaterStateBehaviours.h"
#include "run/tuning/ConstantsController.h"
#include "run/tuning/UpgradeLevels.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/RegisterFrameworkComponents.h"

namespace gv {
namespace {

// Answers the same level for every upgrade kind, so one object moves all the derived values at
// once. Tests install it by address and so have to replace it before it goes out of scope.
class FixedLevels final : public UpgradeLevels {
 public:
  explicit FixedLevels(int level) : level_(level) {}
  int Level(UpgradeKind) const override { return level_; }

 private:
  int level_;
};

class ConstantsControllerTest : public ::testing::Test {
 protected:
  ConstantsControllerTest() { StartEngine({}); }

  // The old engine is destroyed before the new one is built; assigning straight away would
  // construct the second while the first still lives. The new engine has its own registry, so the
  // tuning components are registered again on each start, and anything a test registered earlier
  // has to be added anew.
  void StartEngine(EngineConfig config) {
    engine.reset();
    engine = std::make_unique<Engine>(std::move(config));
    RegisterTuningComponents(engine->Registry());
  }

  // Parses the text as a template, instantiates it and then asks for the shared controller. The
  // component types named in the text must be registered by then. The result is whatever Shared
  // finds in the scene, not necessarily a component from this text.
  ConstantsController& LoadScene(std::string_view json) {
    const Node* scene = engine->Templates().AddFromText("test/scene", json);
    engine->GetScene().Instantiate(*scene);
    return ConstantsController::Shared();
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(ConstantsControllerTest, DerivedValuesFollowTheSavedLevels) {
  ConstantsController& c = LoadScene(R"({"name": "Constants", "components": [{"type": "ConstantsController"}]})");
  // Gravity is negative, which is why the expected forces below negate it under the root.
  const float g = c.player.gravity;
  EXPECT_EQ(c.points.KickFlipValue(), 100);
  EXPECT_FLOAT_EQ(c.player.ManualTime(), 3.0f);
  EXPECT_FLOAT_EQ(c.player.JumpHeight(), 5.2f);
  // A jump to height h needs a take-off speed of sqrt(2 * h * -g). With the height of 5.2 checked
  // above, 2 * 5.2 gives the 10.4 here; the vertical force uses 8.2 in the same way.
  EXPECT_FLOAT_EQ(c.player.JumpForce(), std::sqrt(-10.4f * g));
  EXPECT_FLOAT_EQ(c.player.VerticalForce(), std::sqrt(2 * 8.2f * -g));

  // The controller is not reloaded after the install: the derived values have to follow the levels
  // at the time of the call. Level 10 lifts the kick flip from 100 to 300 and the manual time from
  // 3 to 5.5 seconds.
  const FixedLevels top(10);
  UpgradeLevels::Install(&top);
  EXPECT_EQ(c.points.KickFlipValue(), 300);
  EXPECT_EQ(c.points.GrindBaseValue(), 300);
  EXPECT_FLOAT_EQ(c.player.ManualTime(), 5.5f);
  EXPECT_NEAR(c.player.JumpHeight(), 5.7f, 1e-5);
  EXPECT_FLOAT_EQ(c.player.VerticalHeight(), 10.2f);

  const FixedLevels damaged(40);  // beyond every table: the last entry, with a log line
  UpgradeLevels::Install(&damaged);
  DevLog::Clear();
  EXPECT_EQ(c.points.GrabTrickBase(), 300);
  EXPECT_TRUE(DevLog::Contains("outside the table grabTrickValues"));
  // The installed levels are locals of this test, so they are taken out before they are destroyed;
  // a later test would otherwise start from a dangling pointer.
  UpgradeLevels::Install(nullptr);
}

TEST_F(ConstantsControllerTest, OnlyTheOneNamedConstantsIsUsed) {
  // The decoy has the same component and comes first among the children, so a lookup by component
  // type alone could return it. Only the node's name tells the two apart.
  ConstantsController& c = LoadScene(R"({"name": "Root", "children": [
      {"name": "Decoy", "components": [{"type": "ConstantsController"}]},
      {"name": "Constants", "components": [{"type": "ConstantsController"}]}]})");
  EXPECT_EQ(c.GetNode().Name(), "Constants");
  EXPECT_EQ(&ConstantsController::Shared(), &c);  // cached
  // This also ends the life of c, so the cached controller must not be handed out again. Nothing
  // below touches c; the fallback still answers, with the default values.
  engine->GetScene().Destroy(c.GetNode());
  DevLog::Clear();
  ConstantsController& fallback = ConstantsController::Shared();  // looked up again: none left
  EXPECT_TRUE(DevLog::Contains("Setup error"));
  EXPECT_FLOAT_EQ(fallback.points.maxSpecialFill, 5000.0f);
}

TEST_F(ConstantsControllerTest, ModuleFilesOverrideDefaultsAndBadFieldsFallBack) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("gv_tuning_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "custom");
  // Three forms of a field in one file: a number wrapped in an object with its reason, a wrong
  // type that must leave the default in place, and a list of layer numbers. Layers 0 and 3 become
  // the mask 1 + 8 = 9, written 0b1001 below.
  std::ofstream(dir / "custom" / "player.json")
      << R"({"gravity": {"value": -30, "why": "moon"}, "maxSpeed": "fast", "floor": [0, 3]})";
  // A file that cannot be parsed must cost only its own module: the player and board values beside
  // it are still expected to load.
  std::ofstream(dir / "custom" / "points.json") << "{ broken";
  std::ofstream(dir / "custom" / "boards.json")
      << R"({"items": [{"type": "B2", "price": -5}, {"type": "B3"}, {"type": "B4", "price": 300}]})";
  EngineConfig config;
  config.dataRoot = dir.string();
  StartEngine(std::move(config));
  // Cleared after the engine has started and before the scene loads, so the messages found below
  // come from loading the tuning.
  DevLog::Clear();
  ConstantsController& c =
      LoadScene(R"({"name": "Constants", "components": [{"type": "ConstantsController", "tuning": "custom"}]})");
  EXPECT_FLOAT_EQ(c.player.gravity, -30.0f);
  EXPECT_FLOAT_EQ(c.player.maxSpeed, PlayerDataModule{}.maxSpeed);
  EXPECT_EQ(c.player.floor, 0b1001u);
  EXPECT_TRUE(DevLog::Contains("custom/player.json: maxSpeed: expected a number"));
  EXPECT_TRUE(DevLog::Contains("custom/points.json: not a JSON object"));
  EXPECT_TRUE(DevLog::Contains("custom/scene.json: tuning file not found"));
  // A catalogue item without a sound price is free, never paid to buy.
  ASSERT_EQ(c.boards.items.size(), 3u);
  EXPECT_EQ(c.boards.items[0].price, 0);
  EXPECT_TRUE(DevLog::Contains("custom/boards.json: items[0].price: a price is never negative; 0 is used"));
  EXPECT_EQ(c.boards.items[1].price, 0);
  EXPECT_TRUE(DevLog::Contains("custom/boards.json: items[1].price: missing; the item is free"));
  EXPECT_EQ(c.boards.items[2].price, 300);
  std::filesystem::remove_all(dir);
}

TEST_F(ConstantsControllerTest, AbsurdTunedValuesAreClampedOrRefusedWithALogLineNamingFileAndField) {
  // Each of these once reached the run: a wrapped score, a course laid a million units ahead,
  // an infinite float turning gravity or a trick value into NaN, a skater running backwards.
  struct Case {
    const char* file;
    const char* text;
    // Every reading is brought to a float so that one table can hold all cases. The text field is
    // compared inside its reader, which gives 1 for a match.
    std::function<float(const ConstantsController&)> read;
    float expected;
    const char* logged;
  };
  // A number too large for a float is refused and the default stays, as for 1e39. One that fits a
  // float but lies outside the field's range is clamped to the nearest bound instead: -3e38
  // becomes -1000. Taking the defaults from a fresh module keeps these two cases right when the
  // defaults are retuned.
  const float defaultStart = PlayerDataModule{}.startSpeed;
  const float defaultGrab = PointsDataModule{}.grabTrickValue;
  const std::vector<Case> cases = {
      {"points", R"({"manualTrickValue": -1e30})", [](auto& c) { return c.points.manualTrickValue; }, 0.0f,
       "points.json: manualTrickValue: -1e+30 is outside 0 ... 1e+06; clamped to 0"},
      {"environment", R"({"maxZ": 1e9})", [](auto& c) { return c.environment.maxZ; }, 2000.0f,
       "environment.json: maxZ: 1e+09 is outside 0 ... 2000; clamped to 2000"},
      {"player", R"({"startSpeed": 1e39})", [](auto& c) { return c.player.startSpeed; }, defaultStart,
       "player.json: startSpeed: expected a number within the range of a float"},
      {"points", R"({"grabTrickValue": 1e300})", [](auto& c) { return c.points.grabTrickValue; }, defaultGrab,
       "points.json: grabTrickValue: expected a number within the range of a float"},
      {"player", R"({"gravity": -3e38})", [](auto& c) { return c.player.gravity; }, -1000.0f,
       "player.json: gravity: -3e+38 is outside -1000 ... 0; clamped to -1000"},
      {"player", R"({"maxSpeed": -5})", [](auto& c) { return c.player.maxSpeed; }, 0.0f,
       "player.json: maxSpeed: -5 is outside 0 ... 1000; clamped to 0"},
      // Steering is a share of it: none at all would divide by zero.
      {"player", R"({"maxSteeringMagnitude": 0})", [](auto& c) { return c.player.maxSteeringMagnitude; }, 0.1f,
       "player.json: maxSteeringMagnitude: 0 is outside 0.1 ... 1000; clamped to 0.1"},
      // A name is kept (the screens fall back later), but said to name nothing while the file is known.
      {"skaters", R"({"shopAnimatorController": "skater/nowhere"})",
       [](auto& c) { return static_cast<float>(c.skaters.shopAnimatorController == "skater/nowhere"); }, 1.0f,
       "skaters.json: shopAnimatorController: names no animator controller (animation/skater/nowhere.json)"},
      {"upgrades", R"({"manualTimeValues": [3, 1e7]})", [](auto& c) { return c.upgrades.manualTimeValues[1]; },
       3600.0f, "upgrades.json: manualTimeValues[1]: 1e+07 is outside 0 ... 3600; clamped to 3600"},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("gv_ranges_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // Emptied for each case, so the folder holds just that case's file and a value left by the
    // previous one cannot decide the result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "custom");
    std::ofstream(dir / "custom" / (std::string(c.file) + ".json")) << c.text;
    EngineConfig config;
    config.dataRoot = dir.string();
    StartEngine(std::move(config));
    DevLog::Clear();
    const ConstantsController& constants =
        LoadScene(R"({"name": "Constants", "components": [{"type": "ConstantsController", "tuning": "custom"}]})");
    // Exact comparison works here because each expected value is a bound, a default or a flag, not
    // the result of a calculation.
    EXPECT_EQ(c.read(constants), c.expected) << c.text;
    EXPECT_TRUE(DevLog::Contains(c.logged)) << c.text;
  }
  std::filesystem::remove_all(dir);
}

// Adds the readers that the shipped files need to the engine the base fixture has started. A test
// of this class must not call StartEngine again, since the new engine would lack these
// registrations.
class ShippedTuningTest : public ConstantsControllerTest {
 protected:
  // The shipped modules name course templates, the skater and board models, the rival template
  // and interface rows, which need the readers of the course, the drawers, the run, the rivals,
  // the animators and the interface.
  ShippedTuningTest() {
    RegisterPhysicsComponents(engine->Registry());
    RegisterCourseComponents(engine->Registry());
    RegisterGraphicsComponents(engine->Registry());
    RegisterRunComponents(engine->Registry());
    RegisterRivalComponents(engine->Registry());
    RegisterUiComponents(engine->Registry());
    RegisterFrameworkComponents(engine->Registry());
    // The behaviours are registered with the animation system rather than the engine's registry,
    // so the system has to be added first.
    RegisterSkaterBehaviours(engine->AddSystem(std::make_unique<AnimationSystem>(*engine)).Behaviours());
    DevLog::Clear();
  }
  ConstantsController& LoadShipped() {
    return LoadScene(R"({"name": "Constants", "components": [{"type": "ConstantsController"}]})");
  }

  // Constructed after the base fixture and before the constructor body, so it misses errors from
  // starting the engine but counts those from the registrations, even though the body clears the
  // log. It reports when the fixture is destroyed, before the engine goes.
  const testing::FailOnDevLogErrors noErrors;
};

// The body needs no expectation of its own: the guard in the fixture fails the test for each error
// line that loading writes.
TEST_F(ShippedTuningTest, LoadsWithoutComplaint) { LoadShipped(); }

/// Every value 0 ... count - 1 is one item of the catalogue with its models and a price of no
/// less than 0, and stands once in the store order.
template <typename Item, typename Type>
void ExpectEveryItemOnceModelledAndShelved(const char* what, const std::vector<Item>& items,
                                           const std::vector<Type>& storeOrder, int count) {
  // One counter per possible value. With a count of 3, items of type 0, 2 and 2 give 1, 0, 2,
  // which shows both the missing item and the duplicate.
  std::vector<int> listed(static_cast<size_t>(count)), shelved(static_cast<size_t>(count));
  for (const Item& item : items) {
    const int value = static_cast<int>(item.type);
    // The value is used as an index on the next line, so one out of range has to stop here. The
    // assertion leaves only this function; the calling test goes on with its next check.
    ASSERT_TRUE(value >= 0 && value < count) << what << " " << value;
    ++listed[static_cast<size_t>(value)];
    EXPECT_TRUE(item.gameplayPrefab && item.shopPrefab) << what << " " << value << " lacks a model";
    EXPECT_GE(item.price, 0) << what << " " << value;
  }
  for (const Type type : storeOrder) {
    const int value = static_cast<int>(type);
    ASSERT_TRUE(value >= 0 && value < count) << what << " " << value;
    ++shelved[static_cast<size_t>(value)];
  }
  // Exactly one is required in both lists: 0 means the item was left out, 2 or more that it is
  // repeated.
  for (size_t value = 0; value < listed.size(); ++value) {
    EXPECT_EQ(listed[value], 1) << what << " " << value << " in the catalogue";
    EXPECT_EQ(shelved[value], 1) << what << " " << value << " in the store order";
  }
}

TEST_F(ShippedTuningTest, TheCatalogueHoldsEveryItemOnceWithItsModelsAndTheFreeItemsAreFree) {
  const ConstantsController& c = LoadShipped();
  ExpectEveryItemOnceModelledAndShelved("skater", c.skaters.items, c.skaters.storeOrder, kSkaterTypeCount);
  ExpectEveryItemOnceModelledAndShelved("board", c.boards.items, c.boards.storeOrder, kBoardTypeCount);
  // Thumbnails are checked here and not in the shared template, which asks both kinds of item only
  // for their gameplay and shop models.
  for (const Skater& skater : c.skaters.items) EXPECT_TRUE(skater.thumbnailPrefab) << Skaters::GetID(skater.type);
  // What a new player owns, and the board given away instead of sold.
  EXPECT_EQ(Skaters::GetPrice(SkaterType::Default), 0);
  EXPECT_EQ(Boards::GetPrice(BoardType::B1), 0);
  EXPECT_EQ(Boards::GetPrice(Boards::kGiftBoard), 0);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// Applies a look twice to the same scene, first with a background camera and then with a plain
// colour. The cameras and the light are handed over as node references, while the render settings
// are reached through the scene.
TEST(SceneLookTest, TheLookIsWrittenIntoTheRenderersComponents) {
  Engine engine;
  Scene& scene = engine.GetScene();
  RenderSettings& settings = scene.CreateNode("Look").AddComponent<RenderSettings>();
  Node& cameraNode = scene.CreateNode("Camera");
  Camera& camera = cameraNode.AddComponent<Camera>();
  camera.depth = 0;
  Camera& background = scene.CreateNode("Background").AddComponent<Camera>();
  // Starts above the gameplay camera's depth of 0, so the -1 expected later can only come from
  // applying the look.
  background.depth = 5;
  Node& sunNode = scene.CreateNode("Sun");
  DirectionalLight& sun = sunNode.AddComponent<DirectionalLight>();

  SceneDataModule look;
  look.gameplayCamera = NodeRef(&cameraNode);
  look.gameplayLight = NodeRef(&sunNode);
  look.backgroundCamera = NodeRef(&background.GetNode());
  look.fogNearZ = 70;
  look.fogFarZ = 250;
  look.lightingSource = EnvironmentLightingSource::Color;
  look.ambientColor = Color::FromHex(0x112233);
  look.backgroundSource = BackgroundSource::Camera;
  look.backgroundLayerMask = 0b100000;
  look.gameplayLightColor = Color::FromHex(0xFFEEDD);
  look.gameplayCameraPosition = {0, 9, -14};
  look.Apply(scene);

  EXPECT_FLOAT_EQ(settings.fogStart, 70);
  EXPECT_FLOAT_EQ(settings.fogEnd, 250);
  EXPECT_EQ(settings.ambientSource, AmbientSource::Color);
  EXPECT_EQ(settings.ambientColor, Color::FromHex(0x112233));
  // The background camera has already drawn by then; clearing the colour as well would wipe out
  // its picture, so only the depth is cleared.
  EXPECT_EQ(camera.clearMode, CameraClearMode::DepthOnly);
  EXPECT_FLOAT_EQ(background.depth, -1);  // drawn before the gameplay camera
  EXPECT_EQ(background.cullingMask, 0b100000u);
  EXPECT_EQ(sun.color, Color::FromHex(0xFFEEDD));
  EXPECT_EQ(cameraNode.LocalPosition(), Vec3(0, 9, -14));

  // The second pass changes the sources on a look already applied, so the values of the first pass
  // must be overwritten: the camera goes back to clearing with a colour, and the ambient light
  // comes from the sky at intensity 0.6.
  look.backgroundSource = BackgroundSource::Color;
  look.lightingSource = EnvironmentLightingSource::Skybox;
  look.skyIntensityMultiplier = 0.6f;
  look.Apply(scene);
  EXPECT_EQ(camera.clearMode, CameraClearMode::SolidColor);
  EXPECT_EQ(settings.ambientSource, AmbientSource::Skybox);
  EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.6f);
}

}  // namespace
}  // namespace gv
