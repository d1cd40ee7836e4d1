/*
 * Checks how UiDrawList turns a laid-out canvas into vertices and batches. The fixture writes a
 * small atlas to a temporary folder, and Draw loads nodes from JSON, lays them out on a 1000 x
 * 2000 surface and builds the list. The tests then read the vertices by index in drawing order,
 * where a simple rectangle takes six. A test that changes something after Draw has to call Build
 * again before it looks at the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/graphics/Image.h"
#include "core/graphics/SpriteAtlas.h"
#include "core/scene/Node.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiDrawList.h"
#include "core/ui/UiModelView.h"
#include "tests/ui/UiTestScene.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::UiNode;
using testing::UiTestScene;

/// A 64 x 64 atlas with a plain 16 x 16 sprite and a 32 x 32 panel with 8-pixel borders drawn
/// at twice the reference size.
class UiDrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder = std::filesystem::temp_directory_path() / ("gv_ui_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Image(64, 64, Color::White()).WritePng((folder / "sprites.png").string()));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(folder / "sprites.json") << R"({"image": "sprites.png", "sprites": {
        "dot": {"rect": [0, 0, 16, 16]},
        "panel": {"rect": [32, 32, 32, 32], "border": [8, 8, 8, 8], "scale": 2}}})";
    ASSERT_TRUE(atlas.Load((folder / "sprites.json").string()));
  }
  // gtest also runs this when an ASSERT in SetUp has failed, so the folder goes away in that case
  // too.
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The reference resolution equals the surface, so one layout unit is one pixel and a node
  // without an offset is centred at (500, 1000). The result is the fixture's own list, which the
  // next Build fills anew.
  const UiDrawList& Draw(const json& children) {
    Node& root = ui.Load(UiNode("Canvas", json::object(), {{{"type", "UiCanvas"}, {"referenceResolution", {1000, 2000}}}},
                                children));
    canvas = root.GetComponent<UiCanvas>();
    // No frame runs here, so the layout has to be computed by hand before Build reads the
    // rectangles.
    canvas->UpdateLayout(1000, 2000);
    list.Build(*canvas, &atlas, nullptr);
    return list;
  }
  static json Picture(const std::string& sprite, json extra = json::object()) {
    extra["type"] = "UiImage";
    extra["sprite"] = sprite;
    return extra;
  }

  std::filesystem::path folder;
  SpriteAtlas atlas;
  UiTestScene ui;
  UiCanvas* canvas = nullptr;
  UiDrawList list;
};

TEST_F(UiDrawListTest, AScreenWithoutMasksIsOneDrawCall) {
  Draw({UiNode("A", {{"sizeDelta", {100, 100}}}, {Picture("dot")}),
        UiNode("B", {{"sizeDelta", {100, 100}}}, {Picture("")}, {UiNode("C", json::object(), {Picture("panel")})})});
  ASSERT_EQ(list.Batches().size(), 1u);
  // Three pictures at six vertices each. The kind of fill is stored in every vertex, so sprites
  // and plain rectangles can share a batch.
  EXPECT_EQ(list.Vertices().size(), 18u);
  const UiVertex& first = list.Vertices().front();
  EXPECT_EQ(first.fill, static_cast<float>(UiFill::Sprite));
  EXPECT_FLOAT_EQ(first.u, 0.0f);
  EXPECT_FLOAT_EQ(first.v, 16.0f / 64.0f) << "the sprite's lower left is its bottom row in the atlas";
  EXPECT_EQ(list.Vertices()[6].fill, static_cast<float>(UiFill::Plain));
}

TEST_F(UiDrawListTest, MasksSplitTheDrawingIntoClippedRuns) {
  Draw({UiNode("Before", json::object(), {Picture("")}),
        UiNode("Mask", {{"sizeDelta", {200, 100}}}, {Picture(""), {{"type", "UiMask"}}},
               {UiNode("Row1", json::object(), {Picture("")}), UiNode("Row2", json::object(), {Picture("")})}),
        UiNode("After", json::object(), {Picture("")})});
  ASSERT_EQ(list.Batches().size(), 3u);
  // The picture of Before and that of the mask, six vertices each. The two rows follow in a
  // clipped batch, and After needs a third because the clip ends with the mask's children.
  EXPECT_EQ(list.Batches()[0].vertexCount, 12u) << "the mask's own picture is not clipped by itself";
  EXPECT_EQ(list.Batches()[1].vertexCount, 12u);
  // The mask is 200 x 100 around (500, 1000), which gives 400 to 600 across and 950 to 1050 up.
  EXPECT_EQ(list.Batches()[1].clip.min, (Vec2{400, 950}));
  EXPECT_EQ(list.Batches()[1].clip.max, (Vec2{600, 1050}));
  EXPECT_TRUE(list.Batches()[2].clip.IsEverything());
}

TEST_F(UiDrawListTest, AMissingSpriteDrawsItsColourAndIsLoggedOnce) {
  Draw({UiNode("A", json::object(), {Picture("not_there", {{"color", "#FF0000"}})})});
  // Draw has already built the list once. The second build meets the same missing sprite, so a
  // count of one shows that it is not logged again, and six vertices show that the list was
  // replaced and not appended to.
  list.Build(*canvas, &atlas, nullptr);
  ASSERT_EQ(list.Vertices().size(), 6u);
  EXPECT_EQ(list.Vertices()[0].fill, static_cast<float>(UiFill::Plain));
  EXPECT_FLOAT_EQ(list.Vertices()[0].color.r, 1.0f);
  EXPECT_EQ(DevLog::Count(), 1u);
  EXPECT_TRUE(DevLog::HasError("not_there"));
}

TEST_F(UiDrawListTest, NineSliceBordersKeepTheirDrawnSize) {
  Draw({UiNode("Panel", {{"sizeDelta", {300, 100}}, {"pivot", {0, 0}}}, {Picture("panel", {{"imageType", "Sliced"}})})});
  // A 780 x 1688 phone has 2 pixels a point, and its 1000 layout units across are 390 points.
  canvas->UpdateLayout(780, 1688);
  list.Build(*canvas, &atlas, nullptr);
  // The distinct x values are the vertical lines of the slices: the two outer edges and the two
  // inner borders.
  std::vector<float> xs;
  for (const UiVertex& v : list.Vertices()) xs.push_back(v.x);
  std::sort(xs.begin(), xs.end());
  // Unique only drops equal neighbours, hence the sort. Vertices on the same line must have
  // exactly equal x, or more than four values would remain.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // 8-pixel borders drawn at twice the size are 4 points wide.
  const float border = 4.0f * 1000.0f / 390.0f;
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_FLOAT_EQ(xs[0], 500.0f);
  EXPECT_NEAR(xs[1], 500.0f + border, 1e-3f);
  EXPECT_NEAR(xs[2], 800.0f - border, 1e-3f);
  EXPECT_FLOAT_EQ(xs[3], 800.0f);
}

TEST_F(UiDrawListTest, FillsShowTheirPartOfThePicture) {
  Draw({UiNode("Bar", {{"sizeDelta", {400, 20}}, {"pivot", {0, 0}}},
               {Picture("dot", {{"imageType", "Filled"}, {"fillAmount", 0.25}})}),
        UiNode("FromRight", {{"sizeDelta", {400, 20}}, {"pivot", {0, 0}}},
               {Picture("dot", {{"imageType", "Filled"}, {"fillAmount", 0.25}, {"fillOrigin", 1}})}),
        UiNode("Dial", {{"sizeDelta", {100, 100}}}, {Picture("", {{"imageType", "Filled"}, {"fillMethod", "Radial360"},
                                                                   {"fillAmount", 0.25}})})});
  const auto& v = list.Vertices();
  // A quarter of 400 units is 100. The sprite is 16 pixels wide in the 64-pixel atlas, so its
  // quarter ends at 4 / 64.
  EXPECT_FLOAT_EQ(v[1].x - v[0].x, 100.0f);
  EXPECT_FLOAT_EQ(v[1].u, 4.0f / 64.0f) << "a quarter of the sprite for a quarter of the bar";
  // Vertex 6 starts the second bar. It spans 500 to 900 and is filled from the right, so its
  // quarter begins at 800.
  EXPECT_FLOAT_EQ(v[6].x, 800.0f);
  // A quarter turn clockwise from the top: two triangles (cut at the upper right corner) that
  // cover the upper right quarter of the dial, from its centre.
  ASSERT_EQ(v.size(), 12u + 6u);
  for (size_t i = 12; i < v.size(); ++i) {
    EXPECT_GE(v[i].x, 500.0f - 1e-3f);
    EXPECT_GE(v[i].y, 1000.0f - 1e-3f);
  }
}

TEST_F(UiDrawListTest, APressedButtonShrinksWithItsContentsAndTintsItsPicture) {
  Draw({UiNode("Button", {{"sizeDelta", {200, 100}}},
               {Picture(""), {{"type", "UiButton"}, {"pressedScale", 0.5}, {"pressedColor", "#808080"}}},
               {UiNode("Icon", {{"sizeDelta", {200, 100}}}, {Picture("")})})});
  canvas->GetNode().Find("Button")->GetComponent<UiButton>()->SetPressed(true);
  // The press takes effect in Build alone, without a new layout. At half scale the 200-unit button
  // shrinks around its centre to 450 to 550.
  list.Build(*canvas, &atlas, nullptr);
  const auto& v = list.Vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_FLOAT_EQ(v[0].x, 450.0f);
  EXPECT_FLOAT_EQ(v[6].x, 450.0f) << "the icon presses down with its button";
  // The grey is 128 / 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(v[0].color.r, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(v[6].color.r, 1.0f) << "the icon keeps its own colour";
}

TEST_F(UiDrawListTest, AModelViewDrawsItsCameraBetweenWhatComesBeforeAndAfterIt) {
  // The camera is a node outside the interface tree, so the view is linked to it in code below.
  // That must happen before the first frame, which is why this test does not use Draw.
  Camera& camera = ui.engine.GetScene().CreateNode("ModelCamera").AddComponent<Camera>();
  Node& root = ui.Load(UiNode("Canvas", json::object(), {{{"type", "UiCanvas"}, {"referenceResolution", {1000, 2000}}}},
                              {UiNode("Back", json::object(), {Picture("")}),
                               UiNode("Model", {{"sizeDelta", {200, 300}}}, {{{"type", "UiModelView"}}}),
                               UiNode("Front", json::object(), {Picture("")})}));
  root.Find("Model")->GetComponent<UiModelView>()->camera = CompRef<Camera>(&camera);
  // The frame lets the view take over the camera and also lays out the canvas, at the same 1000 x
  // 2000 as Draw does.
  ui.Frame();
  EXPECT_FALSE(camera.Enabled()) << "the view takes its camera out of the scene's own pass";
  canvas = root.GetComponent<UiCanvas>();
  list.Build(*canvas, &atlas, nullptr);
  ASSERT_EQ(list.Batches().size(), 3u);
  EXPECT_EQ(list.Batches()[0].vertexCount, 6u);
  EXPECT_EQ(list.Batches()[1].modelCamera, &camera);
  EXPECT_EQ(list.Batches()[1].modelArea.min, (Vec2{400, 850}));
  EXPECT_EQ(list.Batches()[1].modelArea.max, (Vec2{600, 1150}));
  EXPECT_EQ(list.Batches()[2].vertexCount, 6u);
}

TEST_F(UiDrawListTest, AGroupFadesEverythingUnderItTogether) {
  Draw({UiNode("Panel", json::object(), {Picture("", {{"color", "#FFFFFF80"}}), {{"type", "UiGroup"}, {"alpha", 0.5}}},
               {UiNode("Inner", json::object(), {Picture(""), {{"type", "UiGroup"}, {"alpha", 0.5}}}),
                UiNode("Hidden", json::object(), {{{"type", "UiGroup"}, {"alpha", 0}}}, {UiNode("Child", json::object(), {Picture("")})})})});
  const auto& v = list.Vertices();
  // Only Panel and Inner contribute vertices; the child of the hidden group is left out, not drawn
  // transparent.
  ASSERT_EQ(v.size(), 12u) << "a group at alpha 0 draws nothing at all";
  // The picture's own alpha of 128 / 255 times the group's 0.5, so a group also fades the picture
  // on its own node. Inner's picture is opaque and gets 0.5 * 0.5 from the two groups.
  EXPECT_NEAR(v[0].color.a, 0.25f, 0.01f);
  EXPECT_NEAR(v[6].color.a, 0.25f, 0.01f) << "groups multiply";
}

}  // namespace
}  // namespace gv
