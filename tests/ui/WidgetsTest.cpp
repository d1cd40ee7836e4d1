/*
 * Loads small UI scenes from JSON and checks how the widgets in them move, select, click and
 * refresh. Carousel and table tests call Step themselves with a chosen time step, pointer flags
 * and pointer position, so each expected number can be worked out by hand. The button and
 * transition tests go through the scene's own frames and pointer events instead. Tab, balance
 * display and rotation tests call the widget's methods directly and then read the result. Each
 * case builds its own UiTestScene, so no scene node is carried from one to the next.
 */
#include <gtest/gtest.h>

#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiGroup.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "tests/ui/UiTestScene.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"
#include "ui/framework/widgets/ScreenTransition.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/framework/widgets/UIIntervalRotation.h"
#include "ui/framework/widgets/VerticalTableButton.h"
#include "ui/framework/widgets/VerticalTableView.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::UiNode;
using testing::UiTestScene;

/// A widget of the given type at the centre of a 1000 x 2000 surface (one unit a pixel), with
/// children of the given size.
Node& LoadWidget(UiTestScene& ui, json widget, Vec2 size, int children, Vec2 childSize) {
  // The children are named Item0, Item1 and so on, which is how the tests find them again after
  // layout.
  json kids = json::array();
  for (int i = 0; i < children; ++i) kids.push_back(UiNode("Item" + std::to_string(i), {{"sizeDelta", {childSize.x, childSize.y}}}));
  Node& root = ui.Load(UiNode("Canvas", json::object(), {{{"type", "UiCanvas"}, {"referenceResolution", {1000, 2000}}}},
                              {UiNode("Widget", {{"sizeDelta", {size.x, size.y}}}, {widget}, kids)}));
  // One frame runs before the widget is handed over, so the tests begin with a scene that has
  // already been updated once.
  ui.Frame();
  return *root.Find("Widget");
}

// Records each selection the carousel reports, so a test can check how often it was told as well
// as what was chosen.
class CountingDelegate final : public CarrouselItemSelectorDelegate {
 public:
  void CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) override {
    selections.push_back(carrousel.selectedItem);
  }
  std::vector<int> selections;
};

TEST(CarrouselTest, LetGoItGlidesToTheNearestItemAndSelectsIt) {
  UiTestScene ui;
  Node& node = LoadWidget(ui, {{"type", "CarrouselItemSelector"}, {"padding", 20}}, {600, 200}, 3, {200, 200});
  auto& carousel = *node.GetComponent<CarrouselItemSelector>();
  CountingDelegate delegate;
  carousel.delegate = &delegate;
  // Items are 200 wide with 20 of padding, so neighbours lie 220 apart: 0, 220, 440.
  EXPECT_EQ(carousel.OffsetForItem(0), 0.0f);
  EXPECT_EQ(carousel.OffsetForItem(1), 220.0f);
  EXPECT_EQ(carousel.OffsetForItem(2), 440.0f);
  // The row's offset is the negative of the item's: -300 is 80 from item 1 (-220) and 140 from
  // item 2 (-440), so item 1 is nearest. One step of 0.01 s at 700 a second covers 7, giving -293.
  carousel.offset = -300;
  carousel.Step(0.01f, false, false, false, {});
  EXPECT_EQ(carousel.selectedItem, 1);
  EXPECT_FLOAT_EQ(carousel.offset, -293.0f) << "700 units a second";
  // The remaining 73 units need 11 steps of 7; the other steps show that the glide stops exactly
  // on the item and does not overshoot.
  for (int i = 0; i < 20; ++i) carousel.Step(0.01f, false, false, false, {});
  EXPECT_FLOAT_EQ(carousel.offset, -220.0f);
  // A single entry means the delegate heard of the change once, not on each step of the glide.
  EXPECT_EQ(delegate.selections, std::vector<int>{1});
  carousel.Step(0.01f, false, false, false, {});
  // Item 2's own offset of 440 plus the row's -220 leaves it 220 right of the centre.
  EXPECT_FLOAT_EQ(node.Find("Item2")->GetComponent<RectTransform>()->anchoredPosition.x, 220.0f);
}

TEST(CarrouselTest, ADragMovesTheRowWithinItsEnds) {
  UiTestScene ui;
  Node& node = LoadWidget(ui, {{"type", "CarrouselItemSelector"}, {"padding", 20}}, {600, 200}, 3, {200, 200});
  auto& carousel = *node.GetComponent<CarrouselItemSelector>();
  // The row is 600 x 200 around (500, 1000), so it covers x 200 to 800 and y 900 to 1100, and this
  // press lands inside. Moving to x 350 then shifts the row by 350 - 500 = -150.
  carousel.Step(0.01f, true, true, false, {500, 1000});
  carousel.Step(0.01f, false, true, false, {350, 1000});
  EXPECT_FLOAT_EQ(carousel.offset, -150.0f) << "held, it follows the pointer and does not glide";
  // Unclamped, the pointer's travel of -900 from the press would carry the row far beyond -440,
  // the offset that centres the last item.
  carousel.Step(0.01f, false, true, false, {-400, 1000});
  EXPECT_FLOAT_EQ(carousel.offset, -440.0f) << "never past the last item";
  carousel.Step(0.01f, true, true, false, {100, 100});
  carousel.Step(0.01f, false, true, false, {400, 100});
  EXPECT_FALSE(carousel.isInputActive) << "a press outside the row does not drag it";
}

TEST(VerticalTableTest, ShortContentSitsCentredOrAtTheTop) {
  for (const bool centred : {true, false}) {
    UiTestScene ui;
    Node& node = LoadWidget(ui, {{"type", "VerticalTableView"}, {"centerWhenMinimalContent", centred}}, {400, 400}, 3,
                            {400, 100});
    node.GetComponent<VerticalTableView>()->Step(0.016f, false, false, false, {});
    const float firstY = node.Find("Item0")->GetComponent<RectTransform>()->anchoredPosition.y;
    // Three items of 100 fill 300 of the 400 units. Centred, their middles are at 100, 0 and -100;
    // at the top, the first middle is half an item below the edge, 200 - 50 = 150.
    EXPECT_FLOAT_EQ(firstY, centred ? 100.0f : 150.0f);
    EXPECT_FLOAT_EQ(node.Find("Item2")->GetComponent<RectTransform>()->anchoredPosition.y, firstY - 200.0f);
  }
}

TEST(VerticalTableTest, PastAnEndTheContentFollowsTheFingerEverMoreStiffly) {
  struct Case {
    float scrollAmount;
    float followed;  ///< of a 10-unit drag
  };
  // Ten items of 100 in a view of 400 scroll from 0 to 600. At 100 the content follows the full 10
  // units; 40 beyond either end (-40 or 640) it follows half, and 120 beyond it follows a quarter.
  for (const Case& c : {Case{100, 10}, Case{-40, 5}, Case{-120, 2.5f}, Case{640, 5}}) {
    UiTestScene ui;
    Node& node = LoadWidget(ui, {{"type", "VerticalTableView"}}, {400, 400}, 10, {400, 100});
    auto& table = *node.GetComponent<VerticalTableView>();
    table.scrollAmount = c.scrollAmount;
    // With a time step of 0, motion that depends on elapsed time adds nothing, so the change
    // measured comes from the drag alone.
    table.Step(0, true, true, false, {500, 1000});
    table.Step(0, false, true, false, {500, 1010});
    EXPECT_FLOAT_EQ(table.scrollAmount - c.scrollAmount, c.followed) << "from " << c.scrollAmount;
  }
}

TEST(VerticalTableTest, AFlickGlidesOnAndSlowsDownThenAnOverscrollSpringsBack) {
  UiTestScene ui;
  Node& node = LoadWidget(ui, {{"type", "VerticalTableView"}}, {400, 400}, 10, {400, 100});
  auto& table = *node.GetComponent<VerticalTableView>();
  table.scrollAmount = 100;
  table.velocityY = 20;
  // velocityY is a distance per step, not per second: the whole 20 is added (100 to 120) although
  // the step lasts 0.1 s. The same step then halves the velocity to 10.
  table.Step(0.1f, false, false, false, {});
  EXPECT_FLOAT_EQ(table.scrollAmount, 120.0f);
  EXPECT_FLOAT_EQ(table.velocityY, 10.0f);
  // Moving past the top, the glide is braked hard, then the content springs back to the edge.
  table.scrollAmount = -10;
  table.velocityY = -20;
  table.Step(0.1f, false, false, false, {});
  EXPECT_FLOAT_EQ(table.scrollAmount, 0.0f) << "-30 after the glide; stopped, then 30 back toward 0";
  EXPECT_FLOAT_EQ(table.velocityY, 0.0f);
}

TEST(VerticalTableButtonTest, ADragOfMoreThanTenPixelsIsNoClick) {
  // The limit itself still counts as a click: 10 pixels clicks, 11 does not. The button spans x
  // 300 to 700, so the pointer stays over it in both cases and the travel alone decides.
  for (const float travel : {10.0f, 11.0f}) {
    UiTestScene ui;
    Node& node = LoadWidget(ui, {{"type", "UiButton"}}, {400, 100}, 0, {});
    node.AddComponent<VerticalTableButton>();
    ui.Frame();
    int clicks = 0;
    node.GetComponent<VerticalTableButton>()->OnClick.Subscribe([&] { ++clicks; });
    ui.Pointer(InputEvent::Kind::PointerDown, {500, 1000});
    // A frame follows each pointer event, so press, move and release are handled in separate
    // frames.
    ui.Frame();
    ui.Pointer(InputEvent::Kind::PointerMove, {500 + travel, 1000});
    ui.Frame();
    ui.Pointer(InputEvent::Kind::PointerUp, {500 + travel, 1000});
    ui.Frame();
    EXPECT_EQ(clicks, travel <= 10.0f ? 1 : 0) << travel;
  }
}

TEST(TabTest, SettingTheStateAppliesItsPresentationEvenWhenUnchanged) {
  UiTestScene ui;
  Node& root = ui.Load(UiNode("Tab", {{"sizeDelta", {300, 100}}},
                              {{{"type", "UiImage"}},
                               {{"type", "Tab"},
                                {"icons", {{{"image", ""}, {"onColor", "#FF0000"}, {"offColor", "#0000FF"}}}},
                                {"sizes", {{{"rect", "Bar"}, {"onHeight", 12}, {"offHeight", 4}}}}}},
                              {UiNode("Bar", {{"sizeDelta", {300, 8}}})}));
  auto& tab = *root.GetComponent<Tab>();
  auto& image = *root.GetComponent<UiImage>();
  tab.SetIsOn(true);
  EXPECT_FLOAT_EQ(image.color.r, 1.0f);
  EXPECT_FLOAT_EQ(root.Find("Bar")->GetComponent<RectTransform>()->sizeDelta.y, 12.0f);
  // White has blue at 1 while the on colour has it at 0, so blue shows whether the second
  // SetIsOn(true) applied the colour again. Red is 1 in both and would prove nothing.
  image.color = Color::White();
  tab.SetIsOn(true);
  EXPECT_FLOAT_EQ(image.color.b, 0.0f) << "reapplied";
  tab.SetIsOn(false);
  EXPECT_FLOAT_EQ(image.color.b, 1.0f);
  EXPECT_FLOAT_EQ(root.Find("Bar")->GetComponent<RectTransform>()->sizeDelta.y, 4.0f);
  // The sizes entry governs the height alone; the width keeps its loaded 300.
  EXPECT_FLOAT_EQ(root.Find("Bar")->GetComponent<RectTransform>()->sizeDelta.x, 300.0f);
}

TEST(BalanceButtonTest, OneRefreshUpdatesEveryCoinAndGemDisplay) {
  UiTestScene ui;
  // Builds one display whose label, button and plus sign are given to the component as node paths
  // starting with the display's own name.
  auto display = [](std::string name, std::string type) {
    return UiNode(name, json::object(),
                  {{{"type", "UiButton"}},
                   {{"type", type}, {"amount", name + "/Amount"}, {"button", name}, {"buttonIndicator", name + "/Plus"}}},
                  {UiNode("Amount", json::object(), {{{"type", "UiText"}}}), UiNode("Plus", json::object())});
  };
  Node& root = ui.Load(UiNode("Bar", json::object(), json::array(),
                              {display("CoinsA", "CoinButton"), display("CoinsB", "CoinButton"), display("Gems", "GemButton")}));
  long long coins = 1250;
  // The source captures coins by reference, so the later change to 1300 is seen by the next
  // refresh without setting the source again.
  CoinButton::SetAmountSource([&] { return coins; });
  GemButton::SetAmountSource([] { return 7LL; });
  CoinButton::Initialize(ui.engine.GetScene());
  GemButton::Initialize(ui.engine.GetScene());
  EXPECT_FALSE(root.Find("CoinsA/Plus")->ActiveSelf()) << "displays start read-only";
  EXPECT_FALSE(root.Find("CoinsA")->GetComponent<UiButton>()->interactable);
  CoinButton::UpdateCoinUI();
  coins = 1300;
  // One static call has to reach both coin displays, since neither is refreshed by itself here.
  CoinButton::UpdateCoinUI();
  EXPECT_EQ(root.Find("CoinsA/Amount")->GetComponent<UiText>()->text, "1300");
  EXPECT_EQ(root.Find("CoinsB/Amount")->GetComponent<UiText>()->text, "1300");
  EXPECT_EQ(root.Find("Gems/Amount")->GetComponent<UiText>()->text, "7");
  int opened = 0;
  root.Find("CoinsA")->GetComponent<CoinButton>()->AddHandler([&] { ++opened; });
  // Adding a handler is what turns a read-only display into a button: the plus sign appears and a
  // click reaches the handler.
  EXPECT_TRUE(root.Find("CoinsA/Plus")->ActiveSelf());
  root.Find("CoinsA")->GetComponent<UiButton>()->Click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(root.Find("CoinsA/Amount")->GetComponent<RectTransform>()->OffsetMin(), (Vec2{82, -7}));
}

TEST(UIIntervalRotationTest, TurnsInEqualStepsRoundingHalvesToTheEvenStep) {
  struct Case {
    float t, shown;
  };
  UIIntervalRotation rotation;
  rotation.intervals = 4;
  // Four intervals make steps of 90 degrees. 45 is half a step and goes to the even step 0, while
  // 135 is one and a half and goes to step 2, or 180. 359 rounds up to step 4, a full turn, which
  // fmod brings back to 0.
  for (const Case& c : {Case{44, 0}, Case{45, 0}, Case{50, 90}, Case{135, 180}, Case{359, 0}}) {
    rotation.t = c.t;
    EXPECT_FLOAT_EQ(std::fmod(rotation.SteppedAngle(), 360.0f), c.shown) << c.t;
  }
}

TEST(ScreenTransitionTest, APanelSlidesAndFadesInWithinItsDurationEachTimeItAppears) {
  UiTestScene ui;
  Node& panel = ui.Load(UiNode("Panel", {{"anchoredPosition", {0, 100}}},
                               {{{"type", "UiGroup"}}, {{"type", "ScreenTransition"}, {"duration", 0.2}, {"slideDistance", 60}}}));
  auto& rect = *panel.GetComponent<RectTransform>();
  auto& group = *panel.GetComponent<UiGroup>();
  // The second pass shows that the slide starts afresh after the panel is hidden, and that it
  // still ends at the loaded position of 100 and does not drift by the slide distance.
  for (int appearance = 0; appearance < 2; ++appearance) {
    ui.Frame();
    // The slide starts 60 below its resting place, at 40, so after one frame the panel must lie
    // strictly between 40 and 100.
    EXPECT_LT(rect.anchoredPosition.y, 100.0f);
    EXPECT_GT(rect.anchoredPosition.y, 40.0f);
    EXPECT_LT(group.alpha, 0.3f);
    ui.Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    panel.SetActive(false);
    ui.Frames(3);
    panel.SetActive(true);
  }
}

}  // namespace
}  // namespace gv
