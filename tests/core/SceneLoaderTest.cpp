/*
 * Drives the scene loader through whole engine frames against small template files written to a
 * temporary folder. A load first works out which templates are still unread, then reads a fixed
 * number of them per frame while the running scene stays in place, and swaps the scenes in a later
 * frame. The boot node is the witness: its id resolves until the swap and gives null afterwards. A
 * scene that cannot be found must leave it alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/engine/Engine.h"
#include "core/engine/SceneLoader.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

/// A data folder of small templates and an engine reading it, with a boot node standing for the
/// running scene.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DevLog::Clear();
    dir = std::filesystem::temp_directory_path() / ("gv_scene_loader_" + std::to_string(::getpid()));
    // The scene copies two templates; one of them copies a third, which the other copies too.
    Write("scenes/next", R"({"name": "_Next", "children": [{"template": "parts/a"}, {"template": "parts/b"}]})");
    Write("parts/a", R"({"name": "A", "children": [{"template": "parts/c"}]})");
    Write("parts/b", R"({"name": "B", "children": [{"name": "Inner", "children": [{"template": "parts/c"}]}]})");
    Write("parts/c", R"({"name": "C"})");
    EngineConfig config;
    config.dataRoot = dir.string();
    engine = std::make_unique<Engine>(std::move(config));
    // The engine owns the loader; this pointer is only borrowed and dangles once the engine is
    // reset.
    loader = &engine->AddSystem(std::make_unique<SceneLoader>(*engine));
    boot = engine->GetScene().CreateNode("Boot").Id();
  }
  void TearDown() override {
    // The engine goes first, so that nothing is reading the folder when it is removed.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir / "templates" / name).parent_path());
    std::ofstream(dir / "templates" / (name + ".json")) << text;
  }
  void Frame() { engine->RunFrame(1.0 / 60.0); }

  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  SceneLoader* loader = nullptr;
  NodeId boot;
};

TEST_F(SceneLoaderTest, ReadsATemplateAFrameWithGrowingProgressThenReplacesTheRunningScene) {
  Node* replaced = nullptr;
  loader->SceneReplaced.Subscribe([&replaced](Node& root) { replaced = &root; });
  loader->LoadSceneAsync("scenes/next");
  // The four are scenes/next, parts/a, parts/b and parts/c; parts/c is counted once although both
  // a and b copy it.
  EXPECT_EQ(loader->TemplatesToRead(), 4);
  EXPECT_FLOAT_EQ(loader->Progress(), 0.0f);

  std::vector<float> seen;
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
    seen.push_back(loader->Progress());
    EXPECT_NE(engine->GetScene().GetNode(boot), nullptr) << "the running scene stays while the load reads";
  }
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(engine->Templates().IsRead("parts/c"));
  EXPECT_EQ(replaced, nullptr);

  // The fourth frame read the last template and brought progress to 1; replacing the scene takes
  // one frame more.
  Frame();
  EXPECT_EQ(engine->GetScene().GetNode(boot), nullptr);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Name(), "_Next");
  EXPECT_NE(replaced->Find("B/Inner/C"), nullptr);
  EXPECT_EQ(engine->GetScene().Root().Children(), (std::vector<Node*>{replaced}));
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
}

TEST_F(SceneLoaderTest, TemplatesReadBeforeAreNotReadAgainAndABudgetReadsSeveralAFrame) {
  engine->Templates().Get("parts/a");  // reads c with it
  loader->templatesPerFrame = 2;
  loader->LoadSceneAsync("scenes/next");
  // With a and c already read, only scenes/next and parts/b remain, and a budget of two reads both
  // in one frame.
  EXPECT_EQ(loader->TemplatesToRead(), 2);
  Frame();
  EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
  Frame();
  EXPECT_EQ(engine->GetScene().GetNode(boot), nullptr);
}

TEST_F(SceneLoaderTest, AMissingSceneIsLoggedAndTheRunningSceneStays) {
  loader->LoadSceneAsync("scenes/none");
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_TRUE(DevLog::HasError("scenes/none"));
  EXPECT_NE(engine->GetScene().GetNode(boot), nullptr);
  EXPECT_FALSE(loader->IsLoading());
}

}  // namespace
}  // namespace gv
