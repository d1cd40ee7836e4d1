/*
 * Checks the basic interface pieces: how rectangles are placed, how a canvas scales, which node
 * takes a press, and how buttons and sliders react to the pointer. The trees are loaded from JSON
 * below a canvas with a 1000 x 2000 reference. Tests of geometry and picking call UpdateLayout
 * themselves and read the result, while those of clicks and drags push pointer events, which take
 * effect when a frame runs. Positions are in pixels with y pointing up.
 */
#include <gtest/gtest.h>

#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiSlider.h"
#include "tests/ui/UiTestScene.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::UiNode;
using testing::UiTestScene;

// On a surface of 1000 x 2000 one layout unit is one pixel, and the other tests' numbers count on
// that.
json Canvas(json children) {
  return UiNode("Canvas", json::object(),
                {{{"type", "UiCanvas"}, {"referenceResolution", {1000, 2000}}}}, std::move(children));
}

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  struct Case {
    const char* name;
    // The size is added to the span between the anchors: stretched over 1000 units with -20, a box
    // is 980 wide and runs from 10 to 990. Anchored to the top, the pivot lies at 2000 - 20 =
    // 1980, and a height of 100 below it ends at 1880.
    json rect;
    Vec2 lowerLeft, upperRight;  ///< world corners on a 1000 x 2000 surface
  };
  const Case cases[] = {
      {"fixed size at the centre", {{"sizeDelta", {200, 100}}}, {400, 950}, {600, 1050}},
      {"pivot at its lower left", {{"sizeDelta", {200, 100}}, {"pivot", {0, 0}}}, {500, 1000}, {700, 1100}},
      {"anchored to the top with an offset",
       {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}, {"anchoredPosition", {0, -20}},
        {"sizeDelta", {300, 100}}},
       {350, 1880},
       {650, 1980}},
      {"stretched with a 10-unit inset",
       {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -20}}},
       {10, 10},
       {990, 1990}},
      {"stretched across the bottom third",
       {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0.333333}}, {"sizeDelta", {0, 0}}},
       {0, 0},
       {1000, 666.67f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so no earlier box is left in it.
    UiTestScene ui;
    Node& canvas = ui.Load(Canvas({UiNode("Box", c.rect)}));
    canvas.GetComponent<UiCanvas>()->UpdateLayout(1000, 2000);
    const auto corners = canvas.Find("Box")->GetComponent<RectTransform>()->WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The tolerance covers the rounded
    // third, where 0.333333 * 2000 is not quite 666.67.
    EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 0.05f);
    EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 0.05f);
    EXPECT_NEAR(corners[2].x, c.upperRight.x, 0.05f);
    EXPECT_NEAR(corners[2].y, c.upperRight.y, 0.05f);
  }
}

TEST(RectTransformTest, ChildrenFollowTheirParentsRotationAndScale) {
  UiTestScene ui;
  json parent = UiNode("Panel", {{"sizeDelta", {400, 200}}}, json::array(),
                       {UiNode("Corner", {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}})});
  // Rotation, in degrees, and scale belong to the node itself and stand beside its components, so
  // they are added after UiNode has built it.
  parent["rotation"] = {0, 0, 90};
  parent["scale"] = {2, 2, 1};
  Node& canvas = ui.Load(Canvas({parent}));
  canvas.GetComponent<UiCanvas>()->UpdateLayout(1000, 2000);
  // The panel's upper-right corner (200, 100 from its centre) turns a quarter to the upper left
  // and doubles: (-200, 400) from the centre at (500, 1000).
  const Vec3 corner = canvas.Find("Panel/Corner")->GetComponent<RectTransform>()->WorldCenter();
  EXPECT_NEAR(corner.x, 300.0f, 0.01f);
  EXPECT_NEAR(corner.y, 1400.0f, 0.01f);
}

TEST(UiCanvasTest, ScalesFromTheReferenceResolutionByWidthHeightOrBoth) {
  struct Case {
    float match;
    int width, height;
    float scale;
  };
  // Match 0 takes the width's ratio, 500 / 1000, and match 1 the height's, 1500 / 2000. Halfway,
  // the ratios 0.5 and 1 are blended by their geometric mean, the square root of 0.5, and not by
  // their average of 0.75.
  for (const Case& c : {Case{0.0f, 500, 1500, 0.5f}, Case{1.0f, 500, 1500, 0.75f}, Case{0.5f, 500, 2000, 0.70710678f}}) {
    UiTestScene ui;
    json root = Canvas(json::array());
    // UiNode puts the RectTransform first, so the canvas is component 1.
    root["components"][1]["matchWidthOrHeight"] = c.match;
    Node& canvas = ui.Load(root);
    auto& surface = *canvas.GetComponent<UiCanvas>();
    surface.UpdateLayout(c.width, c.height);
    EXPECT_NEAR(surface.ScaleFactor(), c.scale, 1e-5f) << "match " << c.match;
    // The root's width is the surface measured in layout units, for example 500 / 0.75 = 666.67.
    EXPECT_NEAR(canvas.GetComponent<RectTransform>()->Width(), static_cast<float>(c.width) / c.scale, 0.01f);
  }
}

/// Two overlapping buttons and a plain panel; the picks say which takes a press where.
class HitTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    json button = {{"type", "UiButton"}};
    json picture = {{"type", "UiImage"}};
    // In pixels, Back covers 200 to 800 by 700 to 1300, and Front 500 to 700 by 900 to 1100 with
    // Icon around its centre (600, 1000). Clipped covers 250 to 350 by 750 to 850, and Inside
    // reaches past it on both sides, from 150 to 450. Later nodes are drawn on top.
    canvas = &ui.Load(Canvas({
        UiNode("Back", {{"sizeDelta", {600, 600}}}, {picture, button}),
        UiNode("Front", {{"sizeDelta", {200, 200}}, {"anchoredPosition", {100, 0}}}, {picture, button},
               {UiNode("Icon", {{"sizeDelta", {50, 50}}}, {picture})}),
        UiNode("Clipped", {{"sizeDelta", {100, 100}}, {"anchoredPosition", {-200, -200}}, {"anchorMin", {0.5, 0.5}}},
               {picture, {{"type", "UiMask"}}},
               {UiNode("Inside", {{"sizeDelta", {300, 100}}}, {picture, button})}),
    }));
    surface = canvas->GetComponent<UiCanvas>();
    surface->UpdateLayout(1000, 2000);
  }
  // Turns a miss into an empty name, so that it can be compared like any other result and a
  // failure prints names.
  std::string PickAt(Vec2 pixel) const {
    const Node* n = surface->Pick(pixel);
    return n != nullptr ? n->Name() : "";
  }

  UiTestScene ui;
  Node* canvas = nullptr;
  UiCanvas* surface = nullptr;
};

TEST_F(HitTestTest, TheTopmostRectangleUnderThePointerTakesIt) {
  EXPECT_EQ(PickAt({660, 1060}), "Front") << "both overlap; Front is drawn later";
  EXPECT_EQ(PickAt({300, 1200}), "Back");
  EXPECT_EQ(PickAt({600, 1000}), "Front") << "a picture on a button passes the press to its button";
  EXPECT_EQ(PickAt({100, 100}), "");
  EXPECT_EQ(PickAt({300, 800}), "Inside");
  // This point lies within Inside's own rectangle but outside the mask's, so the press falls
  // through to Back.
  EXPECT_EQ(PickAt({440, 800}), "Back") << "a mask keeps its children's presses inside its rectangle";
}

TEST_F(HitTestTest, ADisabledOrHiddenButtonDoesNotTakeThePointer) {
  canvas->Find("Front")->GetComponent<UiButton>()->interactable = false;
  // Back lies under this point too, yet it must not get the press. Only when Front is inactive,
  // below, does the press reach it.
  EXPECT_EQ(PickAt({600, 1000}), "") << "a disabled button on top absorbs the press";
  canvas->Find("Front")->SetActive(false);
  EXPECT_EQ(PickAt({600, 1000}), "Back");
}

TEST_F(HitTestTest, AClickIsAPressAndAReleaseOverTheSameButton) {
  int front = 0, back = 0;
  canvas->Find("Front")->GetComponent<UiButton>()->OnClick.Subscribe([&] { ++front; });
  canvas->Find("Back")->GetComponent<UiButton>()->OnClick.Subscribe([&] { ++back; });
  // Press and release arrive within a single frame and still have to count as one click.
  ui.Tap({600, 1000});
  EXPECT_EQ(front, 1);
  // Pressed on Front, released over Back: nobody clicks.
  ui.Pointer(InputEvent::Kind::PointerDown, {600, 1000});
  ui.Frame();
  EXPECT_TRUE(canvas->Find("Front")->GetComponent<UiButton>()->IsPressed());
  ui.Pointer(InputEvent::Kind::PointerUp, {300, 1200});
  ui.Frame();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  EXPECT_FALSE(canvas->Find("Front")->GetComponent<UiButton>()->IsPressed());
  // The press alone selects the button; releasing it elsewhere does not undo that.
  EXPECT_EQ(surface->Selected(), canvas->Find("Front"));
}

TEST(UiSliderTest, DraggingAcrossSetsTheValueAndMovesFillAndHandle) {
  UiTestScene ui;
  Node& canvas = ui.Load(Canvas({UiNode(
      "Volume", {{"sizeDelta", {400, 100}}},
      {{{"type", "UiSlider"}, {"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"fillRect", "Volume/Fill"},
        {"handleRect", "Volume/Handle"}}},
      {UiNode("Fill", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}}), UiNode("Handle", json::object())})}));
  std::vector<float> changes;
  auto& slider = *canvas.Find("Volume")->GetComponent<UiSlider>();
  slider.OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  // This test never calls UpdateLayout, so a frame has to run before the first press. It must not
  // report a change of value.
  ui.Frame();
  // The slider runs from 300 to 700, so 400 is a quarter of the way and stands for 2.5 of 10. The
  // move to 800 is clamped to the end, and the release there adds no third change.
  ui.Pointer(InputEvent::Kind::PointerDown, {400, 1000});  // a quarter across
  ui.Frame();
  ui.Pointer(InputEvent::Kind::PointerMove, {800, 1000});  // past the right end
  ui.Frame();
  ui.Pointer(InputEvent::Kind::PointerUp, {800, 1000});
  ui.Frame();
  EXPECT_EQ(changes, (std::vector<float>{2.0f, 10.0f})) << "2.5 rounds to the even 2";
  // The anchors hold the value as a share of the range: 10 of 10 moves the fill's right edge and
  // the handle to 1.
  EXPECT_FLOAT_EQ(canvas.Find("Volume/Fill")->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(canvas.Find("Volume/Handle")->GetComponent<RectTransform>()->anchorMin.x, 1.0f);
}

}  // namespace
}  // namespace gv
