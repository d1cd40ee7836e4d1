#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/input/PhysicalControls.h"
#include "core/log/DevLog.h"
#include "core/ui/UiCanvas.h"
#include "persistence/ControlSettings.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/widgets/Switch.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/settings/ControlsMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;
using Page = ControlsMenuViewController::Page;

ControlBindings SavedBindings() { return ControlSettings::Bindings(SettingsData()); }

/// The shipped game on a phone, its player past the first start, on the controls screen opened
/// from the settings.
class ControlsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    for (int frame = 0; frame < 600 && !game.Screen<RunTabMenuViewController>()->IsHierarchyOpen(); ++frame) game.Frame();
    Tap(game.Screen<NavigationRootMenuViewController>()->settingsButton.Get());
    Tap(game.Screen<SettingsMenuViewController>()->controlsButton.Get());
    controls = game.Screen<ControlsMenuViewController>();
    ASSERT_TRUE(controls->IsHierarchyOpen());
  }

  void Tap(const Component* widget) {
    ASSERT_NE(widget, nullptr);
    game.TapOn(*widget->GetNode().GetComponent<RectTransform>());
  }
  UiButton* KeyButton(ControlAction action, size_t slot) {
    return Find<UiButton>(controls->keyboardPage.Get(),
                          std::string(ControlBindings::ActionId(action)) + (slot == 0 ? "/Key 1" : "/Key 2"));
  }
  UiButton* PadButtonOf(ControlAction action) {
    return Find<UiButton>(controls->gamepadPage.Get(), std::string(ControlBindings::ActionId(action)) + "/Button");
  }
  static std::string Label(const UiButton* button) { return button->GetNode().Find("Label")->GetComponent<UiText>()->text; }
  template <typename T>
  static T* Find(const RectTransform* page, const std::string& path) {
    const Node* node = page->GetNode().Find(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }
  void Press(InputEvent::Kind kind, std::string name) {
    game.engine->GetInput().Push({kind, {}, std::move(name), 0});
    game.Frame();
  }
  void ShowPage(Page page) {
    controls->Action_ShowPage(page);
    game.Frames(3);
  }

  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
  ControlsMenuViewController* controls = nullptr;
};

// The key pressed during the wait takes the slot at once, saved and handed to input; the action
// that had it gets the slot's old key. A pad button is heard the same way on the gamepad page.
TEST_F(ControlsScreenTest, ANewKeyOrButtonIsSavedAtOnceAndAConflictSwaps) {
  const testing::FailOnDevLogErrors clean;
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Jump, 0));
  ASSERT_TRUE(controls->IsListening());
  EXPECT_TRUE(controls->listeningPanel->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(game.engine->GetInput().ListeningForBinding());
  Press(InputEvent::Kind::KeyPressed, "KeyK");

  EXPECT_FALSE(controls->IsListening());
  EXPECT_FALSE(game.engine->GetInput().ListeningForBinding());
  const ControlBindings saved = SavedBindings();
  EXPECT_EQ(saved.Key(ControlAction::Jump, 0), "KeyK");
  EXPECT_EQ(saved.Key(ControlAction::Grab, 0), "Space");
  EXPECT_EQ(game.engine->GetInput().Bindings(), saved);
  EXPECT_EQ(Label(KeyButton(ControlAction::Jump, 0)), "K");
  EXPECT_EQ(Label(KeyButton(ControlAction::Grab, 0)), "Space");

  ShowPage(Page::Gamepad);
  Tap(PadButtonOf(ControlAction::Pause));
  Press(InputEvent::Kind::PadButtonPressed, "A");
  EXPECT_EQ(SavedBindings().Pad(ControlAction::Pause), PadButton::A);
  EXPECT_EQ(SavedBindings().Pad(ControlAction::Jump), PadButton::Back);
  EXPECT_EQ(Label(PadButtonOf(ControlAction::Jump)), "Back");
}

// A wait ends without a change when its time runs out, on its cancel button, and on a press of
// the other device (a pad button while a key is awaited, Esc while a pad button is).
TEST_F(ControlsScreenTest, AWaitEndsWithoutAChangeOnTimeOutCancelOrTheOtherDevice) {
  struct Case {
    const char* name;
    bool key;  ///< waiting for a key, else a pad button
    std::function<void()> end;
  };
  const Case cases[] = {
      {"time out", true, [&] { game.Seconds(controls->listenSeconds + 0.1); }},
      {"cancel button", false, [&] { Tap(controls->cancelListeningButton.Get()); }},
      {"pad during a key", true, [&] { Press(InputEvent::Kind::PadButtonPressed, "Start"); }},
      {"Esc during a pad button", false, [&] { Press(InputEvent::Kind::KeyPressed, "Escape"); }},
  };
  const ControlBindings before = SavedBindings();
  for (const Case& c : cases) {
    ShowPage(c.key ? Page::Keyboard : Page::Gamepad);
    Tap(c.key ? KeyButton(ControlAction::Drop, 1) : PadButtonOf(ControlAction::Drop));
    ASSERT_TRUE(controls->IsListening()) << c.name;
    game.Seconds(controls->listenSeconds - 1.0f);
    EXPECT_TRUE(controls->IsListening()) << c.name << ": still waiting a second before the end";
    c.end();
    EXPECT_FALSE(controls->IsListening()) << c.name;
    EXPECT_FALSE(controls->listeningPanel->GetNode().ActiveInHierarchy()) << c.name;
    EXPECT_FALSE(game.engine->GetInput().ListeningForBinding()) << c.name;
    EXPECT_EQ(SavedBindings(), before) << c.name;
  }
}

// The steppers stop at their ranges' ends; "reset to defaults" brings every control back.
TEST_F(ControlsScreenTest, SteppersStayInTheirRangesAndResetRestoresEveryControl) {
  for (int i = 0; i < 20; ++i) Tap(controls->steeringMoreButton.Get());
  for (int i = 0; i < 20; ++i) Tap(controls->swipeLessButton.Get());
  EXPECT_EQ(SettingsData().SteeringSensitivity.Value(), ControlSettings::kSteeringRange.max);
  EXPECT_EQ(SettingsData().SwipeThreshold.Value(), ControlSettings::kSwipeRange.min);
  EXPECT_EQ(controls->steeringText->text, "200 %");
  EXPECT_EQ(controls->swipeText->text, "40 %");
  Tap(controls->leftHandedPanel->switchButton->button.Get());
  EXPECT_TRUE(SettingsData().LeftHandedHud.Value());
  EXPECT_TRUE(controls->leftHandedPanel->switchButton->IsOn());
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Up, 0));
  Press(InputEvent::Kind::KeyPressed, "KeyQ");
  ASSERT_NE(SavedBindings(), ControlBindings::Defaults());

  Tap(controls->resetButton.Get());
  const SettingsData reread;
  EXPECT_EQ(ControlSettings::SteeringPercent(reread), 100);
  EXPECT_EQ(ControlSettings::SwipePercent(reread), 100);
  EXPECT_FALSE(reread.LeftHandedHud.Value());
  EXPECT_EQ(ControlSettings::Bindings(reread), ControlBindings::Defaults());
  EXPECT_EQ(game.engine->GetInput().Bindings(), ControlBindings::Defaults());
  EXPECT_EQ(Label(KeyButton(ControlAction::Up, 0)), "W");
  EXPECT_EQ(controls->steeringText->text, "100 %");
  EXPECT_FALSE(controls->leftHandedPanel->switchButton->IsOn());
}

// Stored text that is not a binding, and percentages out of range, read as the defaults with a
// log line each; the screen shows what the game uses.
TEST_F(ControlsScreenTest, MalformedSavedControlsAreALogLineAndTheDefault) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] {
    settings.InputBindings.SetValue("Jump=KeyK,,A");  // K is Grab's too
    settings.SteeringSensitivity.SetValue(5000);
    settings.SwipeThreshold.SetValue(-3);
  });
  DevLog::Clear();
  const SettingsData reread;
  EXPECT_EQ(ControlSettings::Bindings(reread), ControlBindings::Defaults());
  EXPECT_EQ(ControlSettings::SteeringScale(reread), 1.0f);
  EXPECT_EQ(ControlSettings::SwipeScale(reread), 1.0f);
  for (const char* key : {"saves: InputBindings", "saves: SteeringSensitivity", "saves: SwipeThreshold"}) {
    EXPECT_TRUE(DevLog::Contains(key)) << key;
  }
  controls->DidOpen();
  EXPECT_EQ(controls->steeringText->text, "100 %");
  EXPECT_EQ(controls->swipeText->text, "100 %");
  EXPECT_EQ(Label(KeyButton(ControlAction::Jump, 0)), "Space");
}

// Each page's widgets are all reachable by the pad from its default, every one is at least a
// 44-point target on this phone, and while a binding waits only its cancel button is.
TEST_F(ControlsScreenTest, ThePadReachesEveryControlOfEachPageAndEachIsAThumbsWidth) {
  const float minimumUnits = 44.0f * 1000.0f / 390.0f;
  const std::pair<Page, size_t> pages[] = {{Page::Touch, 10}, {Page::Keyboard, 25}, {Page::Gamepad, 11}};
  for (const auto& [page, count] : pages) {
    ShowPage(page);
    FocusController& focus = FocusController::Shared();
    focus.RefreshFocusItems();
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    const std::vector<FocusableView*> views = controls->GetFocusableViews();
    EXPECT_EQ(views.size(), count) << "page " << static_cast<int>(page);
    EXPECT_EQ(ScreenTestGame::PadReachable(), std::set<FocusableView*>(views.begin(), views.end()));
    for (const FocusableView* view : views) {
      const LayoutRect rect = view->GetNode().GetComponent<RectTransform>()->Rect();
      EXPECT_GE(std::min(rect.width, rect.height), minimumUnits) << view->GetNode().Name();
    }
  }
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Jump, 0));
  game.Frames(3);
  const std::vector<FocusableView*> waiting = controls->GetFocusableViews();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(&waiting[0]->GetNode(), &controls->cancelListeningButton->GetNode());
}

/// The shipped HUD over a run set up on the plain test course, as the run's screen.
class ControlsInRunTest : public ::testing::Test {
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
  static void Save(const std::function<void(SettingsData&)>& change) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { change(settings); });
  }
  float Width() const { return static_cast<float>(game.engine->GetDevice().ScreenWidth()); }

  ScreenTestGame game;
  GameplayHUDMenuViewController* hud = nullptr;
};

// A key bound on the screen is what the next start of the game reads back, and it, not the key
// it replaced, makes the skater jump.
TEST_F(ControlsInRunTest, ARemappedKeyReadBackFromTheSavesJumpsAndTheOldOneNoLonger) {
  ControlBindings bindings = ControlBindings::Defaults();
  bindings.BindKey(ControlAction::Jump, 0, "KeyL");
  ControlSettings::SaveBindings(bindings);
  Input& input = game.engine->GetInput();
  input.SetBindings(ControlBindings::Defaults());
  input.SetBindings(SavedBindings());  // as the game does at start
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
TEST_F(ControlsInRunTest, SteeringSensitivityScalesADragUpToFullSteering) {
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
    Save([&](SettingsData& s) { s.SteeringSensitivity.SetValue(c.percent); });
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
TEST_F(ControlsInRunTest, TheSwipeDistanceDecidesWhetherASwipeGrabs) {
  struct Case {
    int percent;
    float swipe;  ///< screen widths
    bool grabs;
  };
  const Case cases[] = {{100, 0.06f, true}, {100, 0.04f, false}, {150, 0.07f, false},
                        {150, 0.08f, true}, {60, 0.035f, true},  {60, 0.025f, false}};
  StartRolling();
  for (const Case& c : cases) {
    Save([&](SettingsData& s) { s.SwipeThreshold.SetValue(c.percent); });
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
TEST_F(ControlsInRunTest, TheLeftHandedHudMirrorsTheThumbSide) {
  const auto worldSide = [&](const Component* c) {
    return c->GetNode().GetComponent<RectTransform>()->WorldCenter().x < hud->safeAreaTransform->WorldCenter().x ? -1 : +1;
  };
  Run().StartGame();  // the pre-run offers show
  Skater().points.shieldTimeLeft = 5.0f;
  const Vec2 authoredPause = hud->pauseButton->GetNode().GetComponent<RectTransform>()->anchoredPosition;
  for (const bool leftHanded : {true, false}) {
    Save([&](SettingsData& s) { s.LeftHandedHud.SetValue(leftHanded); });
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
