#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "course/look/RenderLayers.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "tests/run/FakeRival.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "tools/look/ColourVision.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/widgets/Switch.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/hud/HudCaptions.h"
#include "ui/screens/settings/ComfortSettingsController.h"
#include "ui/screens/settings/DisplayComfort.h"
#include "ui/screens/settings/DisplaySettingsMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

void SaveSettings(const std::function<void(SettingsData&)>& change) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { change(settings); });
}

/// The shipped game on a phone, played before, on its run tab; the display settings are two taps
/// away, through the settings.
class DisplaySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveSettings([](SettingsData& s) { s.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    for (int frame = 0; frame < 600 && !game.IsOpen<RunTabMenuViewController>(); ++frame) game.Frame();
    ASSERT_TRUE(game.IsOpen<RunTabMenuViewController>());
  }

  DisplaySettingsMenuViewController& OpenDisplaySettings() {
    game.TapOn(game.Screen<NavigationRootMenuViewController>()->settingsButton.Get());
    game.TapOn(game.Screen<SettingsMenuViewController>()->displayButton.Get());
    auto* display = game.Screen<DisplaySettingsMenuViewController>();
    EXPECT_TRUE(display->IsHierarchyOpen());
    return *display;
  }

  static float TextScaleShown() { return MenuController::Shared()->GetCanvas()->textScale; }

  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
  testing::FailOnDevLogErrors clean;
};

// Each choice is saved the moment it is made (a fresh read of the store finds it), shown on its
// control, and the text size reaches the interface from the next frame.
TEST_F(DisplaySettingsTest, EveryChoiceIsSavedAtOnceAndShown) {
  DisplaySettingsMenuViewController& display = OpenDisplaySettings();
  EXPECT_EQ(display.textSizeText->text, "100 %");
  for (const int expected : {115, 130, 100}) {
    game.TapOn(display.textSizeButton.Get());
    EXPECT_EQ(SettingsData().TextSize.Value(), expected);
    EXPECT_EQ(display.textSizeText->text, std::to_string(expected) + " %");
    game.Frame();
    EXPECT_FLOAT_EQ(TextScaleShown(), static_cast<float>(expected) / 100.0f);
  }

  struct Case {
    Outlet<SettingsItemPanel> DisplaySettingsMenuViewController::*panel;
    bool (*saved)(const SettingsData&);
  };
  for (const Case c :
       {Case{&DisplaySettingsMenuViewController::highContrastPanel, [](const SettingsData& s) { return s.HighContrastHud.Value(); }},
        Case{&DisplaySettingsMenuViewController::colourSafePanel, [](const SettingsData& s) { return s.ColourSafePalette.Value(); }},
        Case{&DisplaySettingsMenuViewController::reducedMotionPanel, [](const SettingsData& s) { return s.ReducedMotion.Value() == 1; }},
        Case{&DisplaySettingsMenuViewController::captionsPanel, [](const SettingsData& s) { return s.SoundCaptions.Value(); }}}) {
    const Outlet<SettingsItemPanel>& panel = display.*c.panel;
    SCOPED_TRACE(panel->GetNode().Name());
    Switch& toggle = *panel->switchButton.Get();
    EXPECT_FALSE(toggle.IsOn()) << "off on a fresh install";
    for (const bool expected : {true, false}) {
      game.TapOn(toggle.button.Get());
      EXPECT_EQ(c.saved(SettingsData()), expected);
      EXPECT_EQ(toggle.IsOn(), expected);
    }
  }
  game.TapOn(display.backButton.Get());
  EXPECT_TRUE(game.IsOpen<SettingsMenuViewController>());
}

// Reduced motion follows the system's wish until the player chooses, and a saved value no screen
// offers falls back to the default with one warning, not one a frame.
TEST_F(DisplaySettingsTest, ReducedMotionFollowsTheSystemUntilChosenAndBadValuesFallBack) {
  struct Case {
    int textSize;
    int reducedMotion;
    bool systemAsks;
    int textShown;
    bool reduced;
    bool rejected;
  };
  for (const Case c : {Case{115, -1, false, 115, false, false}, Case{130, -1, true, 130, true, false},
                       Case{100, 0, true, 100, false, false}, Case{100, 1, false, 100, true, false},
                       Case{7, 5, true, 100, true, true}, Case{-130, 2, false, 100, false, true}}) {
    SCOPED_TRACE(std::to_string(c.textSize) + ", " + std::to_string(c.reducedMotion) + (c.systemAsks ? ", asked" : ""));
    game.engine->GetDevice().SetPrefersReducedMotion(c.systemAsks);
    SaveSettings([&](SettingsData& s) {
      s.TextSize.SetValue(c.textSize);
      s.ReducedMotion.SetValue(c.reducedMotion);
    });
    const DisplayComfort comfort = DisplayComfort::Read();
    EXPECT_EQ(comfort.textSizePercent, c.textShown);
    EXPECT_EQ(comfort.reducedMotion, c.reduced);
    EXPECT_EQ(comfort.rejectedTextSize.has_value(), c.rejected);
    EXPECT_EQ(comfort.rejectedReducedMotion.has_value(), c.rejected);
    DevLog::Clear();
    game.Frames(3);
    EXPECT_FLOAT_EQ(TextScaleShown(), static_cast<float>(c.textShown) / 100.0f);
    EXPECT_EQ(GameplayController::Shared()->ReducedMotion(), c.reduced);
    const std::vector<std::string> lines = DevLog::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("TextSize") != std::string::npos; }),
              c.rejected ? 1 : 0);
  }
  DisplaySettingsMenuViewController& display = OpenDisplaySettings();
  EXPECT_EQ(display.textSizeText->text, "100 %");
  game.TapOn(display.textSizeButton.Get());
  EXPECT_EQ(SettingsData().TextSize.Value(), 115) << "a bad size steps on from the default";
}

// Every choice is a large target the pad reaches; back (the pad's or the screen's) returns to the
// settings.
TEST_F(DisplaySettingsTest, ThePadReachesEveryChoiceAndEveryTargetIsLargeEnoughToTouch) {
  DisplaySettingsMenuViewController& display = OpenDisplaySettings();
  game.Frames(3);
  FocusController& focus = FocusController::Shared();
  focus.RefreshFocusItems();
  if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
  EXPECT_EQ(focus.FocusedView(), display.textSizeButton->GetNode().GetComponent<FocusableView>());
  const std::vector<FocusableView*> views = display.GetFocusableViews();
  EXPECT_EQ(views.size(), 6u) << "back, text size and four switches";
  EXPECT_EQ(ScreenTestGame::PadReachable(), std::set<FocusableView*>(views.begin(), views.end()));
  for (const FocusableView* view : views) {
    const LayoutRect& rect = view->GetNode().GetComponent<RectTransform>()->Rect();
    // 44 points of a 390-point phone whose surface is 1000 units wide.
    EXPECT_GE(std::min(rect.width, rect.height), 44.0f * 1000.0f / 390.0f) << view->GetNode().Name();
  }
  game.Button("Cancel", true);
  game.Frame();
  game.Button("Cancel", false);
  game.Frame();
  EXPECT_TRUE(game.IsOpen<SettingsMenuViewController>());
}

/// The shipped HUD open over a run on the plain test course, the comfort settings applied by the
/// shipped main scene's controller.
class HudComfortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadMenu({"ui/screens/gameplay-hud"});
    game.Frame();
    hud = game.Screen<GameplayHUDMenuViewController>();
    ASSERT_NE(hud, nullptr);
    hud->Open();
    captions = hud->GetNode().GetComponentInChildren<HudCaptions>(true);
    ASSERT_NE(captions, nullptr);
  }

  GameplayController& Run() { return *GameplayController::Shared(); }
  PlayerPoints& Points() { return Run().player->points; }
  bool Shown(const NodeRef& icon) const { return icon->ActiveInHierarchy(); }
  test::FakeRival& AddRival(float z) {
    Node& node = game.engine->GetScene().CreateNode("Rival", &Run().GetNode());
    node.SetWorldPosition({3, 0.05f, z});
    Run().Spawner().AddRival(node);
    return node.AddComponent<test::FakeRival>();
  }

  ScreenTestGame game;
  GameplayHUDMenuViewController* hud = nullptr;
  HudCaptions* captions = nullptr;
};

// A powerup's last seconds and a rival's crash within earshot each show their icon while the
// captions are on; the crash's icon goes after a moment, a far crash shows none, and with the
// captions off nothing shows.
TEST_F(HudComfortTest, ACaptionShowsForTheWarningAndGoes) {
  const NodeRef& powerupIcon = captions->powerupRunningOutIcon;
  const NodeRef& crashIcon = captions->rivalCrashIcon;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "captions on" : "captions off");
    SaveSettings([&](SettingsData& s) { s.SoundCaptions.SetValue(on); });
    Points().shieldTimeLeft = 5.0f;
    game.Frame();
    EXPECT_FALSE(Shown(powerupIcon)) << "the shield has time left";
    Points().shieldTimeLeft = 1.5f;
    game.Frame();
    EXPECT_EQ(Shown(powerupIcon), on);
    Points().shieldTimeLeft = -1.0f;
    game.Frame();
    EXPECT_FALSE(Shown(powerupIcon)) << "the shield has ended";

    AddRival(400.0f).lost = true;
    game.Frame();
    EXPECT_FALSE(Shown(crashIcon)) << "too far away to be heard";
    AddRival(12.0f).lost = true;
    game.Frame();
    EXPECT_EQ(Shown(crashIcon), on);
    game.Seconds(captions->showSeconds - 0.2);
    EXPECT_EQ(Shown(crashIcon), on) << "stays for a moment";
    game.Seconds(0.4);
    EXPECT_FALSE(Shown(crashIcon)) << "and goes, though the rival is still down";
  }
}

// The high-contrast HUD gives every label a solid outline and every see-through backdrop a nearly
// opaque one, and puts the authored look back exactly when switched off.
TEST_F(HudComfortTest, HighContrastStrengthensTheHudAndPutsItsLookBack) {
  UiText& score = *hud->scoreText.Get();
  UiImage& coinsPanel = *hud->coinText->GetNode().Parent()->GetComponent<UiImage>();
  const TextEffect scoreEffect = score.effect;
  const Color scoreOutline = score.effectColor;
  const Color panelColor = coinsPanel.color;
  ASSERT_LT(panelColor.a, 0.9f) << "the authored panel is see-through";
  SaveSettings([](SettingsData& s) { s.HighContrastHud.SetValue(true); });
  game.Frame();
  EXPECT_EQ(score.effect, TextEffect::Outline);
  EXPECT_EQ(score.effectColor, Color::Black());
  EXPECT_GE(std::fabs(score.effectDistance.x), 3.0f);
  EXPECT_GE(coinsPanel.color.a, 0.9f);
  for (const UiText* text : hud->GetNode().GetComponentsInChildren<UiText>(true)) {
    EXPECT_EQ(text->effect, TextEffect::Outline) << text->GetNode().Name();
  }
  SaveSettings([](SettingsData& s) { s.HighContrastHud.SetValue(false); });
  game.Frame();
  EXPECT_EQ(score.effect, scoreEffect);
  EXPECT_EQ(score.effectColor, scoreOutline);
  EXPECT_EQ(coinsPanel.color, panelColor);
}

// Drawers of hazards and pickups, and hazard stripes wherever they are, take the palette's colours
// in their material and their vertex colours; dark trims and everything else keep theirs, a second pass changes nothing, and taking
// the palette off gives every drawer its default look back.
TEST_F(HudComfortTest, TheColourSafePaletteRecoloursHazardsAndPickupsAndComesOff) {
  ColourSafePalette palette;
  palette.swaps = game.engine->GetScene().FindFirst<ComfortSettingsController>(true)->colourSafePalette;
  ASSERT_FALSE(palette.swaps.empty());
  const Color orange{0.9f, 0.36f, 0.13f, 1.0f}, gold = Color::FromHex(0xFFC629), trim = Color::FromHex(0x2B2F3A);
  Node& root = game.engine->GetScene().CreateNode("Pieces");
  const auto drawer = [&](const char* name, int layer, const Color& material, const Color& vertex) -> MeshRenderer& {
    MeshVertex v;
    v.color = vertex;
    auto mesh = std::make_shared<const Mesh>(std::vector<MeshVertex>{v, v, v}, std::vector<uint32_t>{0, 1, 2});
    Material look;
    look.color = material;
    return game.engine->GetScene().CreateNode(name, &root).AddComponent<MeshRenderer>(mesh, look, layer);
  };
  MeshRenderer& paint = drawer("paint", layers::kHazard, Color::White(), orange);
  MeshRenderer& stripes = drawer("stripes", layers::kHazard, Color::FromHex(0xFF5A2B), Color::White());
  MeshRenderer& frame = drawer("frame", layers::kHazard, trim, Color::White());
  MeshRenderer& coin = drawer("coin", layers::kPickup, gold, Color::White());
  MeshRenderer& kerb = drawer("kerb", layers::kScenery, orange, orange);
  MeshRenderer& deckFront = drawer("deck front", layers::kDefault, Color::FromHex(0xFF5A2B), Color::White());
  deckFront.material.texture = "hazard_stripes";
  const std::shared_ptr<const Mesh> paintMesh = paint.mesh;

  const auto hazard = palette.SwapFor(layers::kHazard, "", orange);
  const auto coinColour = palette.SwapFor(layers::kPickup, "", gold);
  ASSERT_TRUE(hazard && coinColour);
  for (int pass = 0; pass < 2; ++pass) {
    palette.Apply(root);
    EXPECT_EQ(paint.mesh->Vertices().front().color, *hazard);
    EXPECT_EQ(stripes.material.color, *hazard);
    EXPECT_EQ(frame.material.color, trim) << "dark trims are no hazard colour";
    EXPECT_EQ(coin.material.color, *coinColour);
    EXPECT_EQ(kerb.material.color, orange) << "only hazards and pickups change";
    EXPECT_EQ(deckFront.material.color, *hazard) << "hazard stripes change on whatever they are drawn";
    EXPECT_EQ(palette.SwappedCount(), 4u);
  }
  EXPECT_EQ(paintMesh->Vertices().front().color, orange) << "the default mesh itself is never changed";
  palette.Restore();
  EXPECT_EQ(paint.mesh, paintMesh);
  EXPECT_EQ(stripes.material.color, Color::FromHex(0xFF5A2B));
  EXPECT_EQ(coin.material.color, gold);
}

// With the palette on, the shipped tiles laid as the run goes on are recoloured before they are
// drawn: no drawer of a new tile keeps a colour the palette changes.
TEST(ColourSafePaletteTest, TilesLaidDuringTheRunComeInThePalettesColours) {
  ScreenTestGame game(540, 1170, ScreenTestGame::Start::RunsOnly, nullptr, "");
  SaveSettings([](SettingsData& s) { s.ColourSafePalette.SetValue(true); });
  game.Frame();
  const ColourSafePalette& palette = game.engine->GetScene().FindFirst<ComfortSettingsController>(true)->Palette();
  GameplayController& run = *GameplayController::Shared();
  std::vector<NodeRef> laid;
  run.Course()->TileCreated.Subscribe([&](EnvironmentTile& tile) { laid.push_back(&tile.GetNode()); });
  run.StartGame();
  for (int frame = 0; frame < 3600 && laid.size() < 3; ++frame) game.Frame();
  ASSERT_GE(laid.size(), 3u);
  int recoloured = 0;
  for (const NodeRef& tile : laid) {
    if (tile.Get() == nullptr) continue;
    for (const MeshRenderer* drawer : tile->GetComponentsInChildren<MeshRenderer>(true)) {
      const std::string& texture = drawer->material.texture;
      if (const auto swap = palette.SwapFor(drawer->layer, texture, drawer->material.color)) {
        ++recoloured;
        EXPECT_EQ(drawer->material.color, *swap) << drawer->GetNode().Name();
      }
      for (const MeshVertex& v : drawer->mesh->Vertices()) {
        const auto swap = palette.SwapFor(drawer->layer, texture, v.color);
        if (swap) {
          EXPECT_EQ(v.color, *swap) << drawer->GetNode().Name();
        }
      }
    }
  }
  EXPECT_GT(recoloured, 0) << "the tiles hold hazards or pickups";
}

// Every hazard colour of the palette stays far from every pickup colour for players without red,
// green or blue cones, as for everyone else.
TEST(ColourSafePaletteTest, HazardsAndPickupsStayApartForEveryColourVision) {
  ScreenTestGame game;
  const auto* comfort = game.engine->GetScene().FindFirst<ComfortSettingsController>(true);
  ASSERT_NE(comfort, nullptr);
  std::vector<Color> hazards, pickups;
  for (const PaletteSwap& swap : comfort->colourSafePalette) (swap.layer == "pickup" ? pickups : hazards).push_back(swap.color);
  ASSERT_FALSE(hazards.empty());
  ASSERT_EQ(pickups.size(), 3u) << "coins, powerups and daily items";
  const auto distance = [](const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  };
  for (const auto kind : {ColourVision::Kind::Protanopia, ColourVision::Kind::Deuteranopia, ColourVision::Kind::Tritanopia}) {
    for (const Color& h : hazards) {
      for (const Color& p : pickups) {
        EXPECT_GT(distance(ColourVision::Simulate(h, kind), ColourVision::Simulate(p, kind)), 0.5f)
            << "kind " << static_cast<int>(kind);
      }
    }
  }
}

}  // namespace
}  // namespace gv
