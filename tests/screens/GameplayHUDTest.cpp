#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/input/Input.h"
#include "core/input/PhysicalControls.h"
#include "core/ui/UiCanvas.h"
#include "localisation/TranslationController.h"
#include "persistence/ControlSettings.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/runflow/GameplayHeadstartMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"
#include "ui/screens/runflow/PauseMenuViewController.h"

namespace gv {
namespace {

/// The shipped HUD open under a plain root, beside the screens it leads to, over a run that has
/// been set up but not started (so nothing but the test moves the score).
class GameplayHUDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadMenu({"ui/screens/gameplay-hud", "ui/screens/pause", "ui/screens/gameplay-revive",
                   "ui/screens/gameplay-headstart", "ui/screens/gameplay-score-booster"});
    game.Frame();
    hud = game.Screen<GameplayHUDMenuViewController>();
    ASSERT_NE(hud, nullptr);
    hud->Open();
  }

  GameplayController& Run() { return *GameplayController::Shared(); }
  Player& Skater() { return *Run().player.Get(); }
  PlayerPoints& Points() { return Skater().points; }
  std::string ScoreShown() { return hud->scoreText->text; }
  /// The HUD takes the saved controls each time it opens (a run starting or resuming).
  void Reopen() { hud->DidOpen(); }
  void StartRolling() {
    Run().StartGame();
    game.Seconds(2.0);  // the push-off is over: moves are taken
    ASSERT_TRUE(Skater().Grounded());
  }
  /// After a release, which jumps: until the skater has taken off and landed again.
  void WaitForTheFloor() {
    for (int i = 0; i < 30 && Skater().Grounded(); ++i) game.Frame();
    for (int i = 0; i < 300 && !Skater().Grounded(); ++i) game.Frame();
    game.Seconds(0.3);
  }
  static void SaveSettings(const std::function<void(SettingsData&)>& change) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { change(settings); });
  }
  float Width() const { return static_cast<float>(game.engine->GetDevice().ScreenWidth()); }
  static bool Shown(const Component* c) { return c->GetNode().ActiveInHierarchy(); }

  /// A tap (press and release in one frame) on the middle of a widget.
  void TapOn(const RectTransform& widget) {
    const UiCanvas* canvas = MenuController::Shared()->GetCanvas();
    const Vec3 centre = widget.WorldCenter();
    game.Tap(Vec2{centre.x, centre.y} * canvas->ScaleFactor());
  }

  testing::ScreenTestGame game;
  GameplayHUDMenuViewController* hud = nullptr;
};

TEST_F(GameplayHUDTest, EveryOutletAndSegueOfTheShippedHudConnects) {
  const testing::FailOnDevLogErrors noErrors;
  game.Frames(3);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &hud->pauseButton, &hud->scoreTextAnimation, &hud->dailyChallengeModelRoot, &hud->runMeterDepletionImage,
           &hud->energyMeterFillEndPivot, &hud->manualBackgroundImage, &hud->shieldFill, &hud->headstartCountText}) {
    EXPECT_TRUE(outlet->IsConnected(*hud)) << outlet->GetPath();
  }
  EXPECT_NE(hud->pauseSegue.Destination(), nullptr);
  EXPECT_NE(hud->gameOverSegue.Destination(), nullptr);
  EXPECT_NE(hud->headstartSegue.Destination(), nullptr);
  EXPECT_NE(hud->scoreBoosterSegue.Destination(), nullptr);
  // The day's item model sits in its holder, and the manual bar waits for a manual.
  EXPECT_EQ(hud->dailyChallengeModelRoot->GetNode().Children().size(), 1u);
  EXPECT_FALSE(Shown(hud->manualBarImage.Get()));
}

TEST_F(GameplayHUDTest, PowerupPanelsShowForRunningPowerupsStackedFromTheLowerLeft) {
  struct Case {
    const char* name;
    float superJump, magnet, shield;
  };
  const Case cases[] = {
      {"none", -1, -1, -1},
      {"shield alone", -1, -1, 5},
      {"super jump and shield", 5, -1, 5},
      {"magnet and shield", -1, 5, 5},
  };
  for (const Case& c : cases) {
    Points().superJumpTimeLeft = c.superJump;
    Points().coinMagnetTimeLeft = c.magnet;
    Points().shieldTimeLeft = c.shield;
    game.Frame();
    const RectTransform* panels[] = {hud->hoverboardPanel.Get(), hud->magnetPanel.Get(), hud->shieldPanel.Get()};
    const float timers[] = {c.superJump, c.magnet, c.shield};
    float nextY = 20;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(panels[i]), timers[i] > 0) << c.name << ", panel " << i;
      if (timers[i] <= 0) continue;
      EXPECT_EQ(panels[i]->anchoredPosition, (Vec2{20, nextY})) << c.name << ", panel " << i;
      nextY += 180;
    }
    EXPECT_FALSE(Shown(hud->energyPanel.Get())) << c.name;
    EXPECT_FALSE(Shown(hud->multiplierPanel.Get())) << c.name;
  }
  // Half of the shield's ten seconds left (less the frame): its bar is half full.
  EXPECT_NEAR(hud->shieldFill->GetNode().LocalScale().x, (5.0f - testing::ScreenTestGame::kFrame) / 10.0f, 1e-4);
}

TEST(GameplayHUDEnergyColour, BlendsAlongTheRamp) {
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  const std::vector<Color> ramp{red, yellow, green};
  struct Case {
    float e;
    Color expected;
  };
  const Case cases[] = {
      {0.75f, {0.5f, 1, 0, 1}},  // halfway between the second and the third
      {0.5f, yellow},
      {0.0f, red},
      {1.0f, green},
      {1.4f, green},   // overfull stays on the last colour
      {-0.01f, red},   // a crash's -1 energy reads as empty
  };
  // The ramp is read a thousandth in even when empty, so the first colour is a hair blended.
  constexpr float kEpsilon = 2e-3f;
  for (const Case& c : cases) {
    const Color got = GameplayHUDMenuViewController::EnergyMeterColor(ramp, c.e);
    EXPECT_NEAR(got.r, c.expected.r, kEpsilon) << c.e;
    EXPECT_NEAR(got.g, c.expected.g, kEpsilon) << c.e;
    EXPECT_NEAR(got.b, c.expected.b, kEpsilon) << c.e;
  }
  EXPECT_EQ(GameplayHUDMenuViewController::EnergyMeterColor({yellow}, 0.3f), yellow);
}

TEST_F(GameplayHUDTest, TheEnergyMeterFillsAndTakesItsColourFromTheShippedRamp) {
  Points().energyFill = 0.75f * ConstantsController::Shared().player.maxEnergy;
  game.Frame();
  EXPECT_FLOAT_EQ(hud->energyMeterFill->GetNode().LocalScale().x, 0.75f);
  EXPECT_EQ(hud->energyMeterFill->color,
            GameplayHUDMenuViewController::EnergyMeterColor(ConstantsController::Shared().ui.energyMeterColors, 0.75f));
}

TEST_F(GameplayHUDTest, TheScoreHoldsBackABankedComboUntilItsRowExpiresThenPulses) {
  // A kick flip (100 points at level 0) and two wall rides (worth nothing): 100 points, 3 tricks.
  Points().RecordFlipTrick();
  for (int i = 0; i < 2; ++i) {
    Points().currentCombo.stack.push_back({TrickType::WallRide, 0.0f, false, false});
    Points().TrickWasAddedToCombo.Raise(Points().currentCombo.stack.back());
  }
  game.Frame();
  EXPECT_EQ(hud->TrickList().CurrentItemCount(), 3);
  EXPECT_EQ(hud->TrickList().CurrentComboBox()->trickComboText->text, "100x3");

  const int before = Points().score;
  Points().CompleteCombo(false, false);
  ASSERT_EQ(Points().score, before + 300);
  EXPECT_EQ(hud->TrickList().PastComboBox()->totalValueText->text, "+ 300");
  // Both the row and the hold-back count the five seconds down while no combo runs: 2.5 s.
  game.Frames(148);
  EXPECT_EQ(ScoreShown(), std::to_string(Points().score - 300));
  EXPECT_EQ(hud->TrickList().PastItemCount(), 3);
  EXPECT_GE(hud->scoreTextAnimation->t, AnimateScale::kNearlyDone);
  game.Frames(3);
  EXPECT_EQ(ScoreShown(), std::to_string(Points().score));
  EXPECT_LT(hud->scoreTextAnimation->t, AnimateScale::kNearlyDone);  // the catch-up pulse runs
  EXPECT_EQ(hud->TrickList().DisposedItemCount(), 3);
}

TEST_F(GameplayHUDTest, EveryTrickOfTheComboRowIsNamedInThePlayersLanguage) {
  TranslationController russian;
  russian.SetTable(TranslationTable::ReadFile(
      game.engine->Templates().ResolveDataPath(TranslationController::kDefaultTableFile)));
  russian.testMode = true;
  russian.testLanguage = TestLanguage::Russian;
  TranslationSource::Install(&russian);
  const char* const expected[kTrickTypeCount] = {"Кикфлип", "Грэб", "Гринд", "Мэнуал", "Волрайд"};
  for (int type = 0; type < kTrickTypeCount; ++type) {
    Points().currentCombo.stack.push_back({static_cast<TrickType>(type), 0.0f, false, false});
    Points().TrickWasAddedToCombo.Raise(Points().currentCombo.stack.back());
  }
  ASSERT_EQ(hud->TrickList().CurrentItemCount(), kTrickTypeCount);
  for (int type = 0; type < kTrickTypeCount; ++type) {
    EXPECT_EQ(hud->TrickList().CurrentItem(static_cast<size_t>(type))->trickText->text, expected[type]) << type;
  }
}

TEST_F(GameplayHUDTest, ALostComboIsNotHeldBackAndAResetClearsTheRows) {
  Points().RecordFlipTrick();
  Points().CompleteCombo(false, true);
  game.Frame();
  EXPECT_EQ(ScoreShown(), std::to_string(Points().score));
  EXPECT_EQ(hud->TrickList().PastComboBox()->totalValueText->color, (Color{1, 0, 0, 1}));
  Run().ResetGame();
  EXPECT_EQ(hud->TrickList().PastItemCount(), 0);
  EXPECT_EQ(hud->TrickList().PastComboBox(), nullptr);
}

TEST_F(GameplayHUDTest, LosingFocusOrGoingToTheBackgroundPausesOnlyWhenTheSceneAllowsIt) {
  struct Case {
    InputEvent::Kind kind;
    bool focusCanPauseGame;
  };
  const Case cases[] = {{InputEvent::Kind::Focus, true}, {InputEvent::Kind::Background, true},
                        {InputEvent::Kind::Focus, false}};
  for (const Case& c : cases) {
    ConstantsController::Shared().scene.focusCanPauseGame = c.focusCanPauseGame;
    Run().ResumeGame();
    hud->Open();
    game.Frame();
    const float away = c.kind == InputEvent::Kind::Focus ? 0.0f : 1.0f;
    game.engine->GetInput().Push({c.kind, {}, "", away});
    game.Frame();
    EXPECT_EQ(Run().IsPaused(), c.focusCanPauseGame) << static_cast<int>(c.kind);
    EXPECT_EQ(game.Screen<PauseMenuViewController>()->IsOpen(), c.focusCanPauseGame) << static_cast<int>(c.kind);
    game.engine->GetInput().Push({c.kind, {}, "", 1.0f - away});
    game.Frame();
  }
}

TEST_F(GameplayHUDTest, ThePauseButtonPausesAndOpensThePauseScreen) {
  Run().StartGame();
  game.Frame();
  TapOn(*hud->pauseButton->GetNode().GetComponent<RectTransform>());
  EXPECT_TRUE(Run().IsPaused());
  EXPECT_TRUE(game.Screen<PauseMenuViewController>()->IsOpen());
  EXPECT_FALSE(hud->IsOpen());
}

TEST_F(GameplayHUDTest, APreRunButtonUsesOneInStockOrOpensItsOffer) {
  struct Case {
    bool headstart;
    int stock;
  };
  for (const Case c : {Case{true, 0}, Case{true, 2}, Case{false, 0}, Case{false, 1}}) {
    GameData& data = *GameData::Shared();
    IntValue& owned = c.headstart ? data.Headstarts : data.ScoreBoosters;
    DB::BatchSave(data, [&] { owned.SetValue(c.stock); });
    Run().ResetGame();
    Run().StartGame();
    hud->Open();
    game.Frame();
    if (c.headstart) {
      hud->Action_Headstart();
    } else {
      hud->Action_ScoreBooster();
    }
    const bool offered = c.headstart ? game.Screen<GameplayHeadstartMenuViewController>()->IsOpen()
                                     : game.Screen<GameplayScoreBoosterMenuViewController>()->IsOpen();
    const bool stillAvailable = c.headstart ? Run().IsHeadstartAvailable() : Run().IsScoreBoosterAvailable();
    EXPECT_EQ(offered, c.stock == 0) << c.headstart << " stock " << c.stock;
    EXPECT_EQ(stillAvailable, c.stock == 0) << c.headstart << " stock " << c.stock;
    EXPECT_EQ(owned.Value(), std::max(c.stock - 1, 0)) << c.headstart << " stock " << c.stock;
  }
}

TEST_F(GameplayHUDTest, ATapOnTheCourseJumpsOnRelease) {
  Run().StartGame();
  game.Seconds(2.0);  // the push-off is over: jumps are taken
  ASSERT_TRUE(Skater().Grounded());
  const float floorY = Skater().Position().y;
  game.Tap({270, 400});
  game.Seconds(0.25);
  EXPECT_FALSE(Skater().Grounded());
  EXPECT_GT(Skater().Position().y, floorY + 1.0f);
}

// A key bound on the screen is what the next start of the game reads back, and it, not the key
// it replaced, makes the skater jump.
TEST_F(GameplayHUDTest, ARemappedKeyReadBackFromTheSavesJumpsAndTheOldOneNoLonger) {
  ControlBindings bindings = ControlBindings::Defaults();
  bindings.BindKey(ControlAction::Jump, 0, "KeyL");
  ControlSettings::SaveBindings(bindings);
  Input& input = game.engine->GetInput();
  input.SetBindings(ControlBindings::Defaults());
  input.SetBindings(ControlSettings::Bindings(SettingsData()));  // as the game does at start
  PhysicalControls keyboard;
  const auto pressAndRelease = [&](const std::string& key) {
    keyboard.Poll({key}, {}, {}, input);
    game.Frame();
    keyboard.Poll({}, {}, {}, input);
    game.Seconds(0.25);
  };
  StartRolling();
  pressAndRelease("Space");
  EXPECT_TRUE(Skater().Grounded()) << "Space is no jump any more";
  pressAndRelease("KeyL");
  EXPECT_FALSE(Skater().Grounded()) << "L jumps";
}

// The same drag moves the steering position in proportion to the sensitivity, up to full
// steering.
TEST_F(GameplayHUDTest, SteeringSensitivityScalesADragUpToFullSteering) {
  const float factor = ConstantsController::Shared().player.steeringInputFactor;
  struct Case {
    int percent;
    float drag;  ///< screen widths
    float steering;
  };
  const Case cases[] = {{100, 0.1f, 0.1f * factor}, {200, 0.1f, 0.2f * factor}, {50, 0.1f, 0.05f * factor},
                        {200, 0.4f, 1.0f}};
  StartRolling();
  for (const Case& c : cases) {
    SaveSettings([&](SettingsData& s) { s.SteeringSensitivity.SetValue(c.percent); });
    Reopen();
    const float from = 0.3f * Width();
    const float before = Skater().mover.GameControllerX();
    game.Pointer(InputEvent::Kind::PointerDown, {from, 400});
    game.Frame();
    game.Pointer(InputEvent::Kind::PointerMove, {from + c.drag * Width(), 400});
    game.Frame();
    EXPECT_NEAR(Skater().mover.GameControllerX(), std::min(before + c.steering, 1.0f), 1e-4f)
        << c.percent << " % over " << c.drag;
    Skater().mover.SetGameControllerX(0.0f);  // back to the middle while the release's jump lasts
    game.Pointer(InputEvent::Kind::PointerUp, {from + c.drag * Width(), 400});
    WaitForTheFloor();
  }
}

// A swipe just longer than the threshold grabs and one just shorter does not, whatever the
// threshold the player chose.
TEST_F(GameplayHUDTest, TheSwipeDistanceDecidesWhetherASwipeGrabs) {
  struct Case {
    int percent;
    float swipe;  ///< screen widths
    bool grabs;
  };
  const Case cases[] = {{100, 0.06f, true}, {100, 0.04f, false}, {150, 0.07f, false},
                        {150, 0.08f, true}, {60, 0.035f, true},  {60, 0.025f, false}};
  StartRolling();
  for (const Case& c : cases) {
    SaveSettings([&](SettingsData& s) { s.SwipeThreshold.SetValue(c.percent); });
    Reopen();
    game.Tap({0.3f * Width(), 400});  // jump
    for (int i = 0; i < 30 && Skater().Grounded(); ++i) game.Frame();
    ASSERT_FALSE(Skater().Grounded()) << c.percent << " % and a swipe of " << c.swipe;
    const Vec2 start{0.3f * Width(), 400};
    game.Pointer(InputEvent::Kind::PointerDown, start);
    game.Frame();
    game.Pointer(InputEvent::Kind::PointerMove, start + Vec2{c.swipe * Width(), 0});
    game.Seconds(0.25);
    const auto& tricks = Skater().points.currentCombo.stack;
    const bool grabbed =
        std::any_of(tricks.begin(), tricks.end(), [](const Trick& t) { return t.type == TrickType::Grab; });
    EXPECT_EQ(grabbed, c.grabs) << c.percent << " % and a swipe of " << c.swipe;
    game.Pointer(InputEvent::Kind::PointerUp, start + Vec2{c.swipe * Width(), 0});
    WaitForTheFloor();
  }
}

// Left-handed, the pre-run offers come under the left thumb, the pause button and the powerup
// timers go to the right and the counters to the left; right-handed again, the HUD is the
// authored one.
TEST_F(GameplayHUDTest, TheLeftHandedHudMirrorsTheThumbSide) {
  const auto worldSide = [&](const Component* c) {
    const float x = c->GetNode().GetComponent<RectTransform>()->WorldCenter().x;
    return x < hud->safeAreaTransform->WorldCenter().x ? -1 : +1;
  };
  Run().StartGame();  // the pre-run offers show
  Skater().points.shieldTimeLeft = 5.0f;
  const Vec2 authoredPause = hud->pauseButton->GetNode().GetComponent<RectTransform>()->anchoredPosition;
  for (const bool leftHanded : {true, false}) {
    SaveSettings([&](SettingsData& s) { s.LeftHandedHud.SetValue(leftHanded); });
    Reopen();
    game.Frames(2);
    const int thumb = leftHanded ? -1 : +1;
    EXPECT_EQ(worldSide(hud->pregamePowerupsPanel.Get()), thumb) << leftHanded;
    EXPECT_EQ(worldSide(hud->pauseButton.Get()), -thumb) << leftHanded;
    EXPECT_EQ(worldSide(hud->coinsPanel.Get()), thumb) << leftHanded;
    EXPECT_EQ(worldSide(hud->shieldPanel.Get()), -thumb) << leftHanded;
    EXPECT_EQ(worldSide(hud->dailyChallengePanel.Get()), thumb) << leftHanded;
  }
  EXPECT_EQ(hud->pauseButton->GetNode().GetComponent<RectTransform>()->anchoredPosition.x, authoredPause.x);
  EXPECT_EQ(hud->shieldPanel->anchoredPosition, GameplayHUDMenuViewController::kFirstPowerupPanel);
}

}  // namespace
}  // namespace gv
