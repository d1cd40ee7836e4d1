/*
 * Drives the settings, controls, statistics and snapshot screens of the fully started game with
 * taps, key events and pad moves, then checks the result on the screens, in the saved values, at
 * the audio backend and in the logs. The fixture owns one game for each test, and SetUp runs
 * frames until the run tab is open, so a test body begins on a settled menu. OpenSettings leads on
 * from there, and the controls fixture goes one screen further. Input is queued and handled in a
 * frame, so the helpers push an event and run a frame before returning. Checks on what was saved
 * construct a new SettingsData instead of asking the shared one, which could hold a value that
 * never reached the store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "audio/SceneAudioController.h"
#include "core/audio/AudioDevice.h"
#include "core/audio/NullAudioBackend.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "core/ui/UiText.h"
#include "persistence/ControlSettings.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/AnalyticsReporter.h"
#include "run/control/SceneController.h"
#include "run/tuning/ConstantsController.h"
#include "services/gameservices/GameServicesController.h"
#include "services/analytics/AnalyticsLogBuffer.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/LocalAnalyticsService.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/widgets/Switch.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"
#include "ui/screens/settings/ControlsMenuViewController.h"
#include "ui/screens/settings/PlayerStatsMenuViewController.h"
#include "ui/screens/settings/ReviewAnalyticsMenuViewController.h"
#include "ui/screens/settings/ReviewMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/settings/SnapshotMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;
using Page = ControlsMenuViewController::Page;

/// The shipped game started on a store whose player has given consent and played before, on the
/// run tab; the settings are a tap on the home bar's button away.
class SettingsScreensTest : public ::testing::Test {
 protected:
  // The game member is already built and its scene loaded when this runs. Both flags are saved
  // before this fixture runs its first frame, so the start goes to the run tab and not to the
  // consent or first-time screens.
  void SetUp() override {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    game.engine->GetDevice().SetURLOpener([this](const std::string& address) { opened.push_back(address); });
    // A start that never reaches the run tab fails here as a fatal failure, and gtest then skips
    // the test body instead of tapping on screens that are not open.
    ASSERT_TRUE(RunUntil([this] { return IsOpen<RunTabMenuViewController>(); }));
  }

  // Runs at most 600 frames, ten seconds of game time at 1/60 s each, and stops as soon as the
  // condition holds. A condition that is true at the outset costs no frame, and the last call also
  // counts what the 600th frame brought about.
  template <typename Done>
  bool RunUntil(Done done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) game.Frame();
    return done();
  }
  // The screen lookup finds inactive screens too, so a closed screen gives false through
  // IsHierarchyOpen, while the null check covers a scene that has no such screen.
  template <typename Screen>
  bool IsOpen() const {
    const Screen* screen = game.Screen<Screen>();
    return screen != nullptr && screen->IsHierarchyOpen();
  }
  // A null button is a fatal failure that leaves only this helper; the calling test goes on to its
  // next line. The tap lands on the centre of the button's rectangle and has had its frame when
  // this returns.
  void Tap(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
  }
  void Tap(const Outlet<UiButton>& button) { Tap(button.Get()); }
  // A settings row is switched by the button inside its switch, so that is what gets the tap, not
  // the row's own rectangle.
  void Tap(const Outlet<SettingsItemPanel>& panel) { Tap(panel->switchButton->button.Get()); }

  // Needs the home bar on screen, as SetUp leaves it. The check is an EXPECT because gtest's
  // ASSERT macros work only in functions returning void, and this one returns the screen.
  SettingsMenuViewController& OpenSettings() {
    Tap(game.Screen<NavigationRootMenuViewController>()->settingsButton);
    auto* settings = game.Screen<SettingsMenuViewController>();
    EXPECT_TRUE(settings->IsHierarchyOpen());
    return *settings;
  }

  /// Focus as the pad's first push wakes it.
  static FocusableView* WakePadFocus() {
    FocusController& focus = FocusController::Shared();
    // The list of focusable views is brought up to date first, so that the focus asked for next
    // belongs to the screens open now.
    focus.RefreshFocusItems();
    // Pushes only when nothing has the focus: the push then wakes the default view, whereas with a
    // focus already set it would move away from the very view the caller wants to know.
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    return focus.FocusedView();
  }

  // The cast is to a reference, so a different backend throws std::bad_cast and fails the test at
  // once instead of yielding a null pointer.
  static NullAudioBackend& Audio() { return dynamic_cast<NullAudioBackend&>(AudioDevice::Shared()); }

  // Declared before the game and so destroyed after it, because the opener installed in SetUp
  // writes here through the captured fixture.
  std::vector<std::string> opened;  ///< addresses the game asked the browser to open
  // The width of 390 also enters the controls test's minimum target size, so the two have to
  // change together.
  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
  testing::FailOnDevLogErrors clean;
};

// Each switch shows its saved value, a press turns it over and saves it, and a second press
// restores it; what is saved is what a fresh read of the store finds.
TEST_F(SettingsScreensTest, EachSwitchTurnsItsSettingOverAndASecondPressRestoresIt) {
  SettingsMenuViewController& settings = OpenSettings();
  // Pairs a row of the screen with the setting it stands for, both as pointers to members, so that
  // one loop body serves the four switches and can apply the value pointer to the shared settings
  // and to a fresh copy alike.
  struct Case {
    Outlet<SettingsItemPanel> SettingsMenuViewController::*panel;
    BoolValue SettingsData::*value;
  };
  for (const Case c : {Case{&SettingsMenuViewController::musicPanel, &SettingsData::Music},
                       Case{&SettingsMenuViewController::soundPanel, &SettingsData::Sound},
                       Case{&SettingsMenuViewController::notificationsPanel, &SettingsData::Notifications},
                       Case{&SettingsMenuViewController::adsPanel, &SettingsData::UsePersonalizedAds}}) {
    const Outlet<SettingsItemPanel>& panel = settings.*c.panel;
    const Switch& toggle = *panel->switchButton.Get();
    // The starting value is read, not assumed, so the test holds whatever the defaults are. If it
    // is true, the two presses must give false and then true, which leaves the setting as it was
    // found.
    const bool before = (SettingsData::Shared()->*c.value).Value();
    EXPECT_EQ(toggle.IsOn(), before) << panel->GetNode().Name();
    for (const bool expected : {!before, before}) {
      Tap(panel);
      EXPECT_EQ((SettingsData::Shared()->*c.value).Value(), expected) << panel->GetNode().Name();
      EXPECT_EQ(toggle.IsOn(), expected) << panel->GetNode().Name();
      // A newly constructed SettingsData reads the store, so a press that changed only the shared
      // object would fail here.
      EXPECT_EQ((SettingsData().*c.value).Value(), expected) << panel->GetNode().Name() << " is saved at once";
    }
  }
}

// Listens at the audio backend instead of trusting the switches. Music off means that the source
// no longer plays; sound off is seen as a volume of zero on an effect's source.
TEST_F(SettingsScreensTest, MusicAndSoundSwitchedOffAreHeardNoMore) {
  SettingsMenuViewController& settings = OpenSettings();
  const SceneAudioController& audio = *SceneAudioController::Shared();
  // The menu music and an audible effect are required first; otherwise the silence checked below
  // would prove nothing.
  ASSERT_TRUE(Audio().IsPlaying(audio.MenuMusicSource()));
  const SceneAudioController::SoundPool* effects = audio.Pool(SoundType::Collect_Coin);
  ASSERT_NE(effects, nullptr);
  ASSERT_GT(Audio().State(effects->sources.front()).volume, 0.0f);

  Tap(settings.musicPanel);
  EXPECT_FALSE(Audio().IsPlaying(audio.MenuMusicSource()));
  // The gameplay source is checked as well, so that switching off cannot merely exchange one music
  // for the other.
  EXPECT_FALSE(Audio().IsPlaying(audio.GameplayMusicSource()));
  Tap(settings.soundPanel);
  // The tap has already run one frame; the effect volume is read a frame later, while the music is
  // checked straight after its tap.
  game.Frame();
  EXPECT_EQ(Audio().State(effects->sources.front()).volume, 0.0f);

  Tap(settings.musicPanel);
  EXPECT_TRUE(Audio().IsPlaying(audio.MenuMusicSource())) << "music switched on again plays the menu music";
  Tap(settings.soundPanel);
  game.Frame();
  EXPECT_GT(Audio().State(effects->sources.front()).volume, 0.0f);
}

// The whole list of opened addresses is compared, so three taps must give exactly three openings
// in the order of the taps. The expected values come from the loaded constants, so a change of
// configuration needs no change here.
TEST_F(SettingsScreensTest, TheLinksOpenTheirConfiguredAddressesAndTheRatingOpensTheStorePage) {
  SettingsMenuViewController& settings = OpenSettings();
  Tap(settings.privacyButton);
  Tap(settings.eulaButton);
  Tap(settings.moreGamesButton);
  const AppDataModule& app = ConstantsController::Shared().app;
  EXPECT_EQ(opened, (std::vector<std::string>{app.privacyPolicyLink, app.eulaLink, app.moreGamesLink}));

  // The rating prompt is opened directly, not by way of a settings button, and gets a frame before
  // its button is tapped.
  auto* review = game.Screen<ReviewMenuViewController>();
  review->Open();
  game.Frame();
  Tap(review->yesButton);
  // Only the last entry is compared, since the three links opened above are still in the list.
  EXPECT_EQ(opened.back(), "https://grindvale.example/store/" + app.appID());
  EXPECT_FALSE(review->IsOpen()) << "the prompt closes once the store page is asked for";
}

// Reset asks first; only the confirmation deletes every saved value, and then the game quits.
TEST_F(SettingsScreensTest, ResetAllAsksFirstThenDeletesEverySavedValueAndQuits) {
  GameData& data = *GameData::Shared();
  // Saves a coin amount so that the store holds a key whose survival on cancel and removal on
  // confirm can both be observed.
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(4200); });
  int quits = 0;
  game.engine->GetDevice().SetQuitHandler([&quits] { ++quits; });
  SettingsMenuViewController& settings = OpenSettings();

  Tap(settings.resetAllButton);
  EXPECT_TRUE(settings.IsAskingToReset());
  game.Frames(3);
  // The cancel button is the default, so a pad press made without looking does not delete the
  // saves.
  EXPECT_EQ(WakePadFocus(), settings.cancelResetButton->GetNode().GetComponent<FocusableView>());
  // PadReachable starts from the focused view, so the focus has to be woken before this call; with
  // none it would start from a null view. It also moves the focus about, which does not matter to
  // the taps that follow because they go by position.
  const std::set<FocusableView*> reachable = ScreenTestGame::PadReachable();
  EXPECT_EQ(reachable.size(), 2u) << "the pad reaches only the question's two buttons";
  Tap(settings.cancelResetButton);
  EXPECT_FALSE(settings.IsAskingToReset());
  EXPECT_TRUE(Preferences::Shared().HasKey("Coins"));
  EXPECT_EQ(quits, 0);

  Tap(settings.resetAllButton);
  Tap(settings.confirmResetButton);
  EXPECT_FALSE(Preferences::Shared().HasKey("Coins"));
  // This key was written by SetUp through the settings, the coins through the game data, so
  // together they show that the reset reaches both groups of saves.
  EXPECT_FALSE(Preferences::Shared().HasKey("ShouldVerifyAnalyticsForNewUser"));
  // One quit in total: the count was still zero after the cancel, so it came from the
  // confirmation.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(DevLog::Contains("Restart Game"));
}

// Reads the events from the buffer behind the local analytics service. Consent counts as withdrawn
// when later reports add no line and the flag that SetUp cleared is stored as true again.
TEST_F(SettingsScreensTest, WithdrawingConsentStopsTheAnalyticsEventsAndAsksAgainAtTheNextStart) {
  auto& service = dynamic_cast<LocalAnalyticsService&>(AnalyticsService::Shared());
  const auto& log = dynamic_cast<AnalyticsLogBuffer&>(service.Sink());
  // Has to be fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(log.Lines().empty()) << "the start reported app_open";
  EXPECT_NE(log.Lines().front().find("event_app_open"), std::string::npos);
  SettingsMenuViewController& settings = OpenSettings();

  AnalyticsReporter::Shared().ReportEvent("game_start", {});
  // Counted just before the tap, so the withdrawal itself may not add a line either. The second
  // game_start repeats an event reported before it, so only the consent differs between the two.
  const size_t sent = log.Lines().size();
  Tap(settings.withdrawConsentButton);
  AnalyticsReporter::Shared().ReportEvent("game_start", {});
  AnalyticsReporter::Shared().ReportEvent("buy_board", {"3"});
  EXPECT_EQ(log.Lines().size(), sent);
  EXPECT_TRUE(SettingsData().ShouldVerifyAnalyticsForNewUser.Value());
}

// The review and the settings row show one and the same value. The choice is turned over on the
// review, and the row must already show the new state when the next button leads back.
TEST_F(SettingsScreensTest, ThePersonalisedAdsReviewShowsTheChoiceAndReturnsToTheSettings) {
  SettingsMenuViewController& settings = OpenSettings();
  Tap(settings.analyticsButton);
  auto* review = game.Screen<ReviewAnalyticsMenuViewController>();
  ASSERT_TRUE(review->IsHierarchyOpen());
  const bool before = SettingsData::Shared()->UsePersonalizedAds.Value();
  EXPECT_EQ(review->personalizedAdsSwitch->IsOn(), before);
  Tap(review->personalizedAdsSwitch->button.Get());
  EXPECT_EQ(SettingsData::Shared()->UsePersonalizedAds.Value(), !before);
  EXPECT_EQ(review->personalizedAdsSwitch->IsOn(), !before);
  Tap(review->nextButton);
  EXPECT_TRUE(settings.IsHierarchyOpen());
  EXPECT_EQ(settings.adsPanel->switchButton->IsOn(), !before);
}

TEST_F(SettingsScreensTest, ThePadReachesEveryButtonAndBackReturnsHome) {
  SettingsMenuViewController& settings = OpenSettings();
  game.Frames(3);
  EXPECT_EQ(WakePadFocus(), settings.musicPanel->switchButton->GetNode().GetComponent<FocusableView>());
  const std::vector<FocusableView*> views = settings.GetFocusableViews();
  EXPECT_EQ(views.size(), 15u) << "back, four switches, six links, display and sound, the controls, the save code and reset";
  // The walk tries four directions from each view it finds. Comparing sets fails both when a
  // widget cannot be reached and when a push carries the focus to something outside this screen.
  EXPECT_EQ(ScreenTestGame::PadReachable(), std::set<FocusableView*>(views.begin(), views.end()));
  Tap(settings.backButton);
  EXPECT_TRUE(IsOpen<RunTabMenuViewController>());
}

// Checks the game type as well as the screen, since an open tutorial screen alone would not show
// that the next run is a tutorial.
TEST_F(SettingsScreensTest, TheTutorialButtonPlaysTheTutorialAgain) {
  Tap(OpenSettings().tutorialButton);
  EXPECT_TRUE(IsOpen<TutorialStartMenuViewController>());
  EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Tutorial);
}

// Seven rows in their order whatever the values, the two row templates alternating across
// openings; the leaderboard button shows while the player is signed in.
TEST_F(SettingsScreensTest, TheStatisticsShowSevenRowsInOrder) {
  GameData& data = *GameData::Shared();
  // The total score is zero on purpose: a statistic without a value must keep its row and not be
  // left out.
  DB::BatchSave(data, [&] {
    data.StatBestCombo.SetValue(1200);
    data.StatTotalScore.SetValue(0);
    data.StatLongestGrind.SetValue(37);
    data.StatTotalGrindDistance.SetValue(410);
    data.StatTricksPerformed.SetValue(88);
    data.StatHighestMultiplier.SetValue(6);
    data.StatTotalBails.SetValue(12);
  });
  auto* stats = game.Screen<PlayerStatsMenuViewController>();
  stats->Open();
  ASSERT_TRUE(stats->IsHierarchyOpen());
  EXPECT_TRUE(GameServicesController::Shared().IsAuthenticated()) << "the local player is signed in";
  EXPECT_TRUE(stats->leaderboardButton->GetNode().ActiveSelf());

  // Reads the rows from the table's child nodes, so the order compared is the order of the nodes.
  // It is a function because the table is read again after the second opening.
  const auto rows = [stats] {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const Node* row : stats->table->GetNode().Children()) {
      const StatItemView* item = row->GetComponent<StatItemView>();
      shown.emplace_back(item->statName->text, item->statAmount->text);
    }
    return shown;
  };
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Best combo", "1200"}, {"Total points", "0"}, {"Longest grind", "37"}, {"Total grind", "410"},
      {"Tricks", "88"}, {"Highest multiplier", "6"}, {"Bails", "12"}};
  EXPECT_EQ(rows(), expected);
  // With two templates A and B, seven rows run A B A B A B A, and if the alternation carries on,
  // the next opening starts with B. An even number of rows would start with the same template each
  // time.
  const std::string firstTemplate = stats->table->GetNode().Children().front()->Name();

  // Opens the screen again without closing it. The comparison with exactly seven rows also shows
  // that those of the first opening are gone.
  stats->Open();
  EXPECT_EQ(rows(), expected);
  EXPECT_NE(stats->table->GetNode().Children().front()->Name(), firstTemplate)
      << "seven rows an opening: the next opening starts on the other template";

  Tap(stats->leaderboardButton);
  EXPECT_TRUE(IsOpen<LeaderboardMenuViewController>());
}

// Replaces the device's snapshot saver, so the test sees the file name asked for and needs no real
// picture.
TEST_F(SettingsScreensTest, TheSnapshotSavesAPictureAndGoesBackToItsOpener) {
  std::vector<std::string> saved;
  game.engine->GetDevice().SetSnapshotSaver([&saved](const std::string& name) { saved.push_back(name); });
  auto* snapshot = game.Screen<SnapshotMenuViewController>();
  auto* tab = game.Screen<RunTabMenuViewController>();
  // As a shop tab opens it: the way back points at the opener.
  snapshot->genericBackSegue.SetDestination(tab);
  snapshot->Open();
  game.Frame();
  Tap(snapshot->placeButton);
  // Fatal, because the next check reads the first entry.
  ASSERT_EQ(saved.size(), 1u);
  // The name carries the time of the snapshot, which the test cannot know, so only its shape is
  // compared; regex_match requires the whole name to fit.
  EXPECT_TRUE(std::regex_match(saved[0], std::regex(R"(grindvale-\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}\.png)")))
      << saved[0];
  // Set to something other than Main beforehand, so that Main afterwards must have been put there
  // by the way back and is not merely left over.
  SceneController::Shared()->currentGameType = GameType::Tutorial;
  Tap(snapshot->backButton);
  EXPECT_TRUE(tab->IsHierarchyOpen());
  EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Main);
}

// The bindings as parsed from a fresh read of the store, independent of what the screen shows and
// of what input currently uses.
ControlBindings SavedBindings() { return ControlSettings::Bindings(SettingsData()); }

/// The controls screen, opened from the settings.
class ControlsScreenTest : public SettingsScreensTest {
 protected:
  // The base SetUp has to come first, since it brings up the home bar that OpenSettings taps.
  void SetUp() override {
    SettingsScreensTest::SetUp();
    Tap(OpenSettings().controlsButton);
    controls = game.Screen<ControlsMenuViewController>();
    ASSERT_TRUE(controls->IsHierarchyOpen());
  }

  // Looks for the button under the action's id on the keyboard page: slot 0 is "Key 1", and any
  // other slot "Key 2". A path that is not there gives null, which Tap reports as a failure.
  UiButton* KeyButton(ControlAction action, size_t slot) {
    return Find<UiButton>(controls->keyboardPage.Get(),
                          std::string(ControlBindings::ActionId(action)) + (slot == 0 ? "/Key 1" : "/Key 2"));
  }
  UiButton* PadButtonOf(ControlAction action) {
    return Find<UiButton>(controls->gamepadPage.Get(), std::string(ControlBindings::ActionId(action)) + "/Button");
  }
  static std::string Label(const UiButton* button) {
    return button->GetNode().Find("Label")->GetComponent<UiText>()->text;
  }
  // Null when the path leads nowhere and also when the node lacks the component, so callers need
  // just one check.
  template <typename T>
  static T* Find(const RectTransform* page, const std::string& path) {
    const Node* node = page->GetNode().Find(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }
  // Sends the raw key or pad button, the form a waiting binding takes in, and not a named button
  // as ScreenTestGame::Button does. The frame has run on return, so the result can be checked at
  // once.
  void Press(InputEvent::Kind kind, std::string name) {
    game.engine->GetInput().Push({kind, {}, std::move(name), 0});
    game.Frame();
  }
  // Switches the page by calling the action itself, then lets three frames pass before anything on
  // the new page is tapped.
  void ShowPage(Page page) {
    controls->Action_ShowPage(page);
    game.Frames(3);
  }

  ControlsMenuViewController* controls = nullptr;
};

// The key pressed during the wait takes the slot at once, saved and handed to input; the action
// that had it gets the slot's old key. A pad button is heard the same way on the gamepad page.
TEST_F(ControlsScreenTest, ANewKeyOrButtonIsSavedAtOnceAndAConflictSwaps) {
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Jump, 0));
  ASSERT_TRUE(controls->IsListening());
  EXPECT_TRUE(controls->listeningPanel->GetNode().ActiveInHierarchy());
  // The screen and the input each have their own waiting state; both must be on now and off again
  // after the key.
  EXPECT_TRUE(game.engine->GetInput().ListeningForBinding());
  Press(InputEvent::Kind::KeyPressed, "KeyK");

  EXPECT_FALSE(controls->IsListening());
  EXPECT_FALSE(game.engine->GetInput().ListeningForBinding());
  const ControlBindings saved = SavedBindings();
  // Jump held Space and Grab held K. Pressing K gives K to Jump, and Grab receives Space, the key
  // Jump gave up, so neither action is left without a key.
  EXPECT_EQ(saved.Key(ControlAction::Jump, 0), "KeyK");
  EXPECT_EQ(saved.Key(ControlAction::Grab, 0), "Space");
  // Store, input and labels are checked separately: a binding that was saved but not handed over
  // would work only after a later load.
  EXPECT_EQ(game.engine->GetInput().Bindings(), saved);
  // The label is shorter than the stored name: KeyK appears as K.
  EXPECT_EQ(Label(KeyButton(ControlAction::Jump, 0)), "K");
  EXPECT_EQ(Label(KeyButton(ControlAction::Grab, 0)), "Space");

  ShowPage(Page::Gamepad);
  Tap(PadButtonOf(ControlAction::Pause));
  Press(InputEvent::Kind::PadButtonPressed, "A");
  // The same exchange on the pad: Pause had Back and Jump had A, so pressing A for Pause leaves
  // Back to Jump.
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
  // The endings run later, inside the loop, after the wait has begun. The first lets time pass;
  // the others need only a frame or so.
  const Case cases[] = {
      {"time out", true, [&] { game.Seconds(controls->listenSeconds + 0.1); }},
      {"cancel button", false, [&] { Tap(controls->cancelListeningButton); }},
      {"pad during a key", true, [&] { Press(InputEvent::Kind::PadButtonPressed, "Start"); }},
      {"Esc during a pad button", false, [&] { Press(InputEvent::Kind::KeyPressed, "Escape"); }},
  };
  // Taken once before the loop, so a change made by one case would also show in those after it.
  const ControlBindings before = SavedBindings();
  for (const Case& c : cases) {
    ShowPage(c.key ? Page::Keyboard : Page::Gamepad);
    Tap(c.key ? KeyButton(ControlAction::Drop, 1) : PadButtonOf(ControlAction::Drop));
    ASSERT_TRUE(controls->IsListening()) << c.name;
    // Waits until one second is left. This shows that the wait does not end early, and since the
    // cancel and other-device cases take far less than that second, it is their input that ends
    // the wait and not the clock.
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
  // One stepper goes up and the other down, so an upper and a lower end are both tested. Taps past
  // the end must leave the value there: 200 % for steering, 40 % for the swipe.
  for (int i = 0; i < 20; ++i) Tap(controls->steeringMoreButton);
  for (int i = 0; i < 20; ++i) Tap(controls->swipeLessButton);
  EXPECT_EQ(SettingsData().SteeringSensitivity.Value(), ControlSettings::kSteeringRange.max);
  EXPECT_EQ(SettingsData().SwipeThreshold.Value(), ControlSettings::kSwipeRange.min);
  EXPECT_EQ(controls->steeringText->text, "200 %");
  EXPECT_EQ(controls->swipeText->text, "40 %");
  Tap(controls->leftHandedPanel);
  EXPECT_TRUE(SettingsData().LeftHandedHud.Value());
  EXPECT_TRUE(controls->leftHandedPanel->switchButton->IsOn());
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Up, 0));
  Press(InputEvent::Kind::KeyPressed, "KeyQ");
  // Makes sure that a binding really differs from the defaults, or the reset would have nothing to
  // restore.
  ASSERT_NE(SavedBindings(), ControlBindings::Defaults());

  Tap(controls->resetButton);
  const SettingsData reread;
  EXPECT_EQ(ControlSettings::SteeringPercent(reread), 100);
  EXPECT_EQ(ControlSettings::SwipePercent(reread), 100);
  EXPECT_FALSE(reread.LeftHandedHud.Value());
  EXPECT_EQ(ControlSettings::Bindings(reread), ControlBindings::Defaults());
  // The reset must reach the input as well as the store, as a newly chosen key does.
  EXPECT_EQ(game.engine->GetInput().Bindings(), ControlBindings::Defaults());
  EXPECT_EQ(Label(KeyButton(ControlAction::Up, 0)), "W");
  EXPECT_EQ(controls->steeringText->text, "100 %");
  EXPECT_FALSE(controls->leftHandedPanel->switchButton->IsOn());
}

// Stored text that is not a binding, and percentages out of range, read as the defaults with a
// log line each; the screen shows what the game uses.
TEST_F(ControlsScreenTest, MalformedSavedControlsAreALogLineAndTheDefault) {
  SettingsData& settings = *SettingsData::Shared();
  // Writes past the steppers, which would never let such values through.
  DB::BatchSave(settings, [&] {
    settings.InputBindings.SetValue("Jump=KeyK,,A");  // K is Grab's too
    settings.SteeringSensitivity.SetValue(5000);
    settings.SwipeThreshold.SetValue(-3);
  });
  // Emptied so that the lines looked for below can only come from the reads that follow.
  DevLog::Clear();
  const SettingsData reread;
  // One bad entry costs the whole set: the result equals the defaults, not the defaults with Jump
  // changed.
  EXPECT_EQ(ControlSettings::Bindings(reread), ControlBindings::Defaults());
  // Values out of range are not clamped: 5000 does not become the maximum of 200 % nor -3 the
  // minimum of 40 %; both read as 100 %, a scale of 1.
  EXPECT_EQ(ControlSettings::SteeringScale(reread), 1.0f);
  EXPECT_EQ(ControlSettings::SwipeScale(reread), 1.0f);
  for (const char* key : {"saves: InputBindings", "saves: SteeringSensitivity", "saves: SwipeThreshold"}) {
    EXPECT_TRUE(DevLog::Contains(key)) << key;
  }
  // The screen was opened in SetUp, before the bad values were saved, so it is told again that it
  // has opened in order to show what is read now.
  controls->DidOpen();
  EXPECT_EQ(controls->steeringText->text, "100 %");
  EXPECT_EQ(controls->swipeText->text, "100 %");
  EXPECT_EQ(Label(KeyButton(ControlAction::Jump, 0)), "Space");
}

// Each page's widgets are all reachable by the pad from its default, every one is at least a
// 44-point target on this phone, and while a binding waits only its cancel button is.
TEST_F(ControlsScreenTest, ThePadReachesEveryControlOfEachPageAndEachIsAThumbsWidth) {
  // The canvas is taken as 1000 units across the 390-pixel screen, so 44 points are 44 * 1000 /
  // 390, about 112.8 units, the measure in which the rectangles are given.
  const float minimumUnits = 44.0f * 1000.0f / 390.0f;
  // The expected number of widgets on each page. Without it, a widget that stopped being focusable
  // could drop out of both sets compared below unnoticed; adding a widget to a page means changing
  // its number here.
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
      // The smaller side decides, so a wide but low button does not pass.
      EXPECT_GE(std::min(rect.width, rect.height), minimumUnits) << view->GetNode().Name();
    }
  }
  ShowPage(Page::Keyboard);
  Tap(KeyButton(ControlAction::Jump, 0));
  game.Frames(3);
  const std::vector<FocusableView*> waiting = controls->GetFocusableViews();
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(waiting.size(), 1u);
  // Compares the nodes, since a focusable view and a button are different components that share
  // one node.
  EXPECT_EQ(&waiting[0]->GetNode(), &controls->cancelListeningButton->GetNode());
}

}  // namespace
}  // namespace gv
