/*
 * Builds a small tree of menu screens from JSON, runs it in a UiTestScene and checks which screens
 * are open, active and notified. The screens append their notifications to the global gCalls, so a
 * test can compare the exact order of events. The fixture loads the tree, runs one frame and then
 * empties gCalls, so each test starts from a settled menu and sees only what it causes itself.
 * Some effects are checked straight after a call and others only after another frame; that
 * difference is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/Node.h"
#include "core/templates/ComponentRegistry.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiText.h"
#include "tests/ui/UiTestScene.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/RegisterFrameworkComponents.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::UiNode;
using testing::UiTestScene;

/// What the screens of a test did, in order: "Screen:Event".
std::vector<std::string> gCalls;

/// A screen that notes its notifications.
template <typename Derived>
class NotingScreen : public MenuViewControllerOf<Derived> {
 public:
  // The base class depends on Derived, so GetNode is only found through this->. The node's name,
  // not the type's, goes into the note, which keeps the many ProbeScreen nodes apart.
  void DidOpen() override { gCalls.push_back(this->GetNode().Name() + ":DidOpen"); }
  void MenuButtonTapped() override { gCalls.push_back(this->GetNode().Name() + ":Cancel"); }
  void WillOpenWithSegue(MenuSegueWrapper&) override { gCalls.push_back(this->GetNode().Name() + ":WillOpen"); }
};

class ProbeScreen final : public NotingScreen<ProbeScreen> {
 public:
  static constexpr std::string_view kTypeName = "ProbeScreen";
};

class ShopScreen final : public NotingScreen<ShopScreen> {
 public:
  static constexpr std::string_view kTypeName = "ShopScreen";
};

class HomeScreen final : public NotingScreen<HomeScreen> {
 public:
  static constexpr std::string_view kTypeName = "HomeScreen";
  Outlet<UiButton> play{"Play"};
  Outlet<UiText> playLabel{"Play", "Label"};
  // The last three outlets fail on purpose, each in its own way: no node is called Nope, Play
  // exists but holds a UiButton instead of a UiText, and Play has no child called Gone.
  Outlet<UiText> missing{"Nope"};
  Outlet<UiText> wrongType{"Play"};
  Outlet<UiText> missingChild{"Play", "Gone"};
  // The tree holds one ShopScreen, Root/Shop, and that is the destination the tests expect. The
  // string is the segue's ID, which GetTargetName repeats.
  MenuSegue<ShopScreen> toShop{"Shop_Run"};
  void RegisterMembers(MenuMembers& members) override {
    // This override replaces the base's version, so the base has to be called for its own members
    // to be registered as well.
    MenuViewController::RegisterMembers(members);
    // The outlets are of different template types, so the list has to name their common base
    // pointer; a plain braced list of them would not deduce a type.
    for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{&play, &playLabel, &missing, &wrongType, &missingChild}) {
      members.Add(*outlet);
    }
    members.Add(toShop);
  }
};

// Builds a node that fills its parent and carries one screen component. The fields are taken by
// value, so writing the type into them leaves the caller's object alone.
json Screen(std::string name, std::string type, json fields = json::object(), json children = json::array()) {
  fields["type"] = std::move(type);
  return UiNode(std::move(name), {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, {fields},
                std::move(children));
}

/// Root > (Safe, Home > (Play, TabA > Popup, TabB), Shop > (ShopTab1, ShopTab2)); Home and its
/// first tab are open, the shop remembers its second tab.
class MenuTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    // The tree names its components by type, so the test's own screens have to be registered
    // before Load. UiTestScene has already registered the framework's.
    ui.engine.Registry().Register<ProbeScreen>();
    ui.engine.Registry().Register<ShopScreen>();
    ui.engine.Registry().Register<HomeScreen>();
    json stretch = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    // Paths in the JSON start below the loaded root node, so they begin with Root and not with
    // Interface, just like the paths given to At and Active.
    json root = Screen(
        "Root", "ProbeScreen", {{"safeAreaTransform", "Root/Safe"}, {"openSubmenu", "Root/Home"}},
        {UiNode("Safe", stretch),
         Screen("Home", "HomeScreen", {{"openSubmenu", "Root/Home/TabA"}},
                {UiNode("Play", json::object(), {{{"type", "UiButton"}}}, {UiNode("Label", json::object(), {{{"type", "UiText"}}})}),
                 Screen("TabA", "ProbeScreen", json::object(), {Screen("Popup", "ProbeScreen", {{"isPopup", true}})}),
                 Screen("TabB", "ProbeScreen", {{"requiresPerspective", true}})}),
         Screen("Shop", "ShopScreen", {{"openSubmenu", "Root/Shop/ShopTab2"}},
                {Screen("ShopTab1", "ProbeScreen"), Screen("ShopTab2", "ProbeScreen")})});
    // A target height of 2000 on the 2000-pixel screen makes one unit a pixel. The 10 units of
    // extra offset show up in the safe area test.
    json menu = UiNode("Interface", json::object(),
                       {{{"type", "UiCanvas"}}, {{"type", "MenuController"}, {"rootMenu", "Root"}, {"targetHeight", 2000},
                                                 {"offsetSafeAreaAmount", 10}}},
                       {root});
    interface = &ui.Load(menu);
    // The first frame starts the menu. What the screens note meanwhile is dropped, or it would
    // stand in front of the events a test expects.
    ui.Frame();
    gCalls.clear();
  }
  // Both lookups are dereferenced unchecked, so the path has to exist and its node has to hold a
  // T. The default type finds a screen of any class through its base.
  template <typename T = MenuViewController>
  T& At(std::string_view path) const {
    return *interface->Find(path)->GetComponent<T>();
  }
  bool Active(std::string_view path) const { return interface->Find(path)->ActiveSelf(); }

  UiTestScene ui{1000, 2000};
  Node* interface = nullptr;
};

// Looks at the state the fixture's single frame leaves behind. Popup is marked isPopup, so it is
// expected among TabA's popupMenus.
TEST_F(MenuTreeTest, StartUpConnectsTheTreeAndLeavesOnlyTheOpenBranchActive) {
  MenuController* menu = MenuController::Shared();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->rootMenuViewController, &At("Root"));
  EXPECT_EQ(At("Root").submenus, (std::vector<MenuViewController*>{&At("Root/Home"), &At("Root/Shop")}));
  EXPECT_EQ(At("Root/Home/TabA").popupMenus, (std::vector<MenuViewController*>{&At("Root/Home/TabA/Popup")}));
  EXPECT_TRUE(Active("Root/Home/TabA"));
  EXPECT_FALSE(Active("Root/Home/TabB"));
  EXPECT_FALSE(Active("Root/Shop"));
  EXPECT_FALSE(Active("Root/Home/TabA/Popup"));
  EXPECT_TRUE(At("Root/Home/TabA").IsHierarchyOpen());
  EXPECT_FALSE(At("Root/Shop/ShopTab2").IsHierarchyOpen()) << "open in the shop, but the shop is closed";
}

// The destination hears of the segue before anything opens; then DidOpen runs from the remembered
// tab up to the shop. Root notes its events too, yet no Root:DidOpen is expected.
TEST_F(MenuTreeTest, ASegueOpensTheDestinationsRememberedTabAndSetsPreviousMenu) {
  auto& home = At<HomeScreen>("Root/Home");
  ASSERT_EQ(home.toShop.Destination(), &At("Root/Shop"));
  home.PerformSegue(home.toShop);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Shop:WillOpen", "ShopTab2:DidOpen", "Shop:DidOpen"}));
  EXPECT_EQ(At("Root/Shop").previousMenu, &home);
  EXPECT_EQ(At("Root").openSubmenu.Get(), &At("Root/Shop"));
  EXPECT_FALSE(Active("Root/Home")) << "the other open submenu closes at once";
  EXPECT_TRUE(Active("Root/Shop/ShopTab2"));
  EXPECT_EQ(home.toShop.GetTargetName(), "Segue -> ShopScreen => [ID: \"Shop_Run\"]");
}

TEST_F(MenuTreeTest, OpeningKeepsOneSubmenuAndOnePopupPerScreen) {
  At("Root/Home/TabA/Popup").Open();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Popup:DidOpen", "TabA:DidOpen", "Home:DidOpen"}))
      << "ancestors that were open already hear it again, bottom-up";
  EXPECT_TRUE(Active("Root/Home/TabA")) << "a popup leaves its parent's submenu open";
  // No frame runs between this call and the checks: opening a sibling has to switch the tabs at
  // once, unlike Close.
  At("Root/Home/TabB").Open();
  EXPECT_FALSE(Active("Root/Home/TabA"));
  EXPECT_TRUE(Active("Root/Home/TabB"));
  EXPECT_EQ(At("Root/Home").openSubmenu.Get(), &At("Root/Home/TabB"));
}

// Closing has two steps: the parent's openSubmenu is emptied at once, while the node is switched
// off in the next frame.
TEST_F(MenuTreeTest, AClosedScreenStaysActiveUntilItsParentsNextFrame) {
  At("Root/Home/TabA").Close();
  EXPECT_EQ(At("Root/Home").openSubmenu.Get(), nullptr);
  EXPECT_TRUE(Active("Root/Home/TabA"));
  ui.Frame();
  EXPECT_FALSE(Active("Root/Home/TabA"));
  EXPECT_FALSE(Active("Root/Home/TabB")) << "closing opens nothing in its place";
}

TEST_F(MenuTreeTest, CancelReachesEveryOpenScreenDeepestFirst) {
  At("Root/Home/TabA/Popup").Open();
  gCalls.clear();
  // Only the press is pushed, never a release, so the button is still held in the second frame,
  // where no screen may hear it again.
  ui.Button(input::kCancel, true);
  ui.Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Popup:Cancel", "TabA:Cancel", "Home:Cancel", "Root:Cancel"}));
  gCalls.clear();
  ui.Frame();
  EXPECT_TRUE(gCalls.empty()) << "a held button is pressed once";
}

// The outlets were resolved while the fixture set up the tree, so the errors are already in the
// log. UiTestScene empties the log when it is constructed, which keeps out those of earlier tests.
TEST_F(MenuTreeTest, OutletsResolveByNameAndAMissingOneLogsAndStaysEmpty) {
  auto& home = At<HomeScreen>("Root/Home");
  EXPECT_EQ(home.play.Get(), interface->Find("Root/Home/Play")->GetComponent<UiButton>());
  EXPECT_EQ(home.playLabel.Get(), interface->Find("Root/Home/Play/Label")->GetComponent<UiText>());
  EXPECT_FALSE(home.missing);
  EXPECT_FALSE(home.wrongType);
  EXPECT_FALSE(home.missingChild);
  EXPECT_TRUE(DevLog::HasError("Item Nope not found in menu Home."));
  EXPECT_TRUE(DevLog::HasError("Mismatched type UiText on object Play in menu Home."));
  EXPECT_TRUE(DevLog::HasError("Child not found: Gone in menu Home"));
  EXPECT_EQ(home.missingChild.GetPath(), "Outlet -> Play -> Gone (UiText)");
}

TEST_F(MenuTreeTest, TheSafeAreaInsetsEveryScreensPanel) {
  struct Case {
    // Given as left, bottom, width and height. In the second case the left inset is 20 and the
    // right 1000 - (20 + 960) = 20; the bottom is 60 + 10 = 70 and the top 2000 - (60 + 1800) + 10
    // = 150. The extra 10 applies only vertically, and the upper offsets are negative because they
    // point inwards.
    PixelRect safe;
    Vec2 offsetMin, offsetMax;
  };
  // The screen is 1000 pixels wide and the surface 1000 units: one unit a pixel.
  const Case cases[] = {
      {{0, 0, 1000, 2000}, {0, 10}, {0, -10}},
      {{20, 60, 960, 1800}, {20, 70}, {-20, -150}},
  };
  for (const Case& c : cases) {
    ui.engine.GetDevice().SetSafeArea(c.safe);
    // The panel is expected to follow a changed safe area within one frame.
    ui.Frame();
    const auto& panel = *interface->Find("Root/Safe")->GetComponent<RectTransform>();
    EXPECT_NEAR(panel.OffsetMin().x, c.offsetMin.x, 1e-3f);
    EXPECT_NEAR(panel.OffsetMin().y, c.offsetMin.y, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().x, c.offsetMax.x, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().y, c.offsetMax.y, 1e-3f);
  }
}

TEST_F(MenuTreeTest, TheReferenceHeightGrowsByTheScreenTheSafeAreaLeavesOut) {
  MenuController& menu = *MenuController::Shared();
  menu.targetHeight = 1704;
  // Takes the fixture's extra 10 units out of the sum, so that only the safe area's height counts.
  menu.offsetSafeAreaAmount = 0;
  // The safe area leaves out 100 of 2400 pixels, and that share of the target is added: 1704 +
  // 1704 * 100 / 2400 = 1775. Dividing by the safe share instead would give about 1778.
  EXPECT_NEAR(menu.ReferenceHeight(2400, 2300), 1775.0f, 1e-3f);
  EXPECT_NEAR(menu.ReferenceHeight(2400, 2400), 1704.0f, 1e-3f);
}

TEST_F(MenuTreeTest, OnlySubmenusOnTheOpenChainAskForPerspective) {
  const UiCanvas& canvas = *interface->GetComponent<UiCanvas>();
  // TabB asks for perspective in the JSON, but it is closed at this point, so its wish must not
  // count yet.
  EXPECT_FALSE(canvas.perspective);
  At("Root/Home/TabA/Popup").requiresPerspective = true;
  At("Root/Home/TabA/Popup").Open();
  ui.Frame();
  EXPECT_FALSE(canvas.perspective) << "popups are not followed";
  At("Root/Home/TabB").Open();
  ui.Frame();
  EXPECT_TRUE(canvas.perspective);
}

}  // namespace
}  // namespace gv
