#include <gtest/gtest.h>

#include <filesystem>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/SceneLoader.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/RecordingAnalyticsReporter.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"
#include "run/skater/Player.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/startup/AdsAnalyticsMenuViewController.h"
#include "ui/screens/startup/LoadingMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"
#include "ui/screens/startup/PreloadMenuViewController.h"
#include "ui/screens/startup/RootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/startup/SplashMenuViewController.h"
#include "ui/screens/startup/VerifyAnalyticsMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// The saves a launch starts from, written before the menu starts.
void SeedSaves(bool mustVerifyAnalytics, bool newUser) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(mustVerifyAnalytics); });
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { data.NewUser.SetValue(newUser); });
}

bool IsOpen(const MenuViewController* screen) { return screen != nullptr && screen->IsHierarchyOpen(); }

/// Runs frames of `engine` until `done` holds; false when it did not within a few seconds.
template <typename Done>
bool RunFramesUntil(Engine& engine, Done done) {
  for (int frame = 0; frame < 600; ++frame) {
    if (done()) return true;
    engine.RunFrame(ScreenTestGame::kFrame);
  }
  return done();
}

template <typename Screen>
bool RunUntilOpen(ScreenTestGame& game) {
  return RunFramesUntil(*game.engine, [&game] { return IsOpen(game.Screen<Screen>()); });
}

/// A pixel well inside a rectangle of the menu's surface, off its centre (where the play button's
/// gamepad button sits).
Vec2 PixelAtCentre(const RectTransform& rect) {
  const Vec3 centre = rect.WorldCenter();
  const float scale = UiCanvas::Of(rect.GetNode())->ScaleFactor();
  return Vec2{centre.x * scale, centre.y * scale} + Vec2{rect.Width() * 0.2f, rect.Height() * 0.1f} * scale;
}

float FillOf(const Outlet<RectTransform>& bar) { return bar->GetNode().LocalScale().x; }

bool Running() {
  const GameplayController* run = GameplayController::Shared();
  return run != nullptr && run->player->IsRunning();
}

TEST(StartupScreensTest, LoadingLeadsToConsentThenTheNewUserFlowThenTheRunTab) {
  struct Case {
    bool mustVerifyAnalytics;
    bool newUser;
    bool consentOpens, newUserOpens, runTabOpens;
  };
  for (const Case c : {Case{true, true, true, false, false}, Case{true, false, true, false, false},
                       Case{false, true, false, true, false}, Case{false, false, false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "verify " << c.mustVerifyAnalytics << ", new user " << c.newUser);
    const testing::FailOnDevLogErrors noErrors;
    ScreenTestGame game(540, 1170, ScreenTestGame::Start::ShippedMenu);
    SeedSaves(c.mustVerifyAnalytics, c.newUser);
    ASSERT_TRUE(RunUntilOpen<LoadingMenuViewController>(game));
    const auto* loading = game.Screen<LoadingMenuViewController>();
    ASSERT_TRUE(RunFramesUntil(*game.engine, [loading] { return !IsOpen(loading); }));
    EXPECT_EQ(IsOpen(game.Screen<VerifyAnalyticsMenuViewController>()), c.consentOpens);
    // The new-user flow goes straight on into the tutorial's first step.
    EXPECT_EQ(IsOpen(game.Screen<TutorialStartMenuViewController>()), c.newUserOpens);
    EXPECT_EQ(IsOpen(game.Screen<RunTabMenuViewController>()), c.runTabOpens);
  }
}

TEST(StartupScreensTest, AFirstLaunchConfirmsTheConsentBeforeTheNewUserFlowAndNotAgain) {
  ScreenTestGame game(540, 1170, ScreenTestGame::Start::ShippedMenu);
  ASSERT_TRUE(RunUntilOpen<VerifyAnalyticsMenuViewController>(game));
  EXPECT_FALSE(IsOpen(game.Screen<TutorialStartMenuViewController>()));
  game.Screen<VerifyAnalyticsMenuViewController>()->nextButton->Click();
  EXPECT_TRUE(IsOpen(game.Screen<AdsAnalyticsMenuViewController>()));
  game.Frame();  // the consent's finish moves on in its first frame
  EXPECT_FALSE(IsOpen(game.Screen<AdsAnalyticsMenuViewController>()));
  EXPECT_TRUE(IsOpen(game.Screen<TutorialStartMenuViewController>()));
  EXPECT_FALSE(SettingsData::Shared()->ShouldVerifyAnalyticsForNewUser.Value());
}

// The boot scene: the preload screen fills the bar's first half while the main scene loads, the
// main scene takes over, and its loading screen fills the second half; the bar is full in the
// frame the next screen opens.
TEST(StartupScreensTest, TheBootSceneLoadsTheMainSceneAndTheTwoScreensFillTheBarInHalves) {
  const testing::FailOnDevLogErrors noErrors;
  GameAppConfig config;
  config.overlayRoot = GV_RUN_TEST_DATA;
  config.sceneName = GameAppConfig::kBootScene;
  GameApp app(std::move(config));
  app.LoadScene();
  Engine& engine = app.GetEngine();

  std::vector<float> progress;
  for (int frame = 0; frame < 200 && app.SceneRoot()->Name() != "_1_Main"; ++frame) {
    engine.RunFrame(ScreenTestGame::kFrame);
    const auto* preload = engine.GetScene().FindFirst<PreloadMenuViewController>();
    if (preload == nullptr) continue;
    progress.push_back(preload->percent);
    EXPECT_FLOAT_EQ(FillOf(preload->loadingBar), preload->percent * 0.5f);
  }
  ASSERT_EQ(app.SceneRoot()->Name(), "_1_Main");
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(engine.GetScene().FindFirst<PreloadMenuViewController>(true), nullptr);

  engine.RunFrame(ScreenTestGame::kFrame);
  ASSERT_NE(MenuController::Shared(), nullptr);
  EXPECT_NE(dynamic_cast<RootMenuViewController*>(MenuController::Shared()->rootMenuViewController), nullptr);
  EXPECT_TRUE(IsOpen(engine.GetScene().FindFirst<SplashMenuViewController>()));

  auto* loading = engine.GetScene().FindFirst<LoadingMenuViewController>(true);
  const auto* consent = engine.GetScene().FindFirst<VerifyAnalyticsMenuViewController>(true);
  ASSERT_TRUE(RunFramesUntil(engine, [loading] { return IsOpen(loading); }));
  engine.RunFrame(ScreenTestGame::kFrame);
  EXPECT_GE(FillOf(loading->loadingBar), 0.5f);
  EXPECT_LT(FillOf(loading->loadingBar), 0.52f);
  float before = 0.0f;
  ASSERT_TRUE(RunFramesUntil(engine, [&] {
    if (IsOpen(consent)) return true;
    before = FillOf(loading->loadingBar);
    return false;
  }));
  EXPECT_LT(before, 1.0f);
  EXPECT_FLOAT_EQ(FillOf(loading->loadingBar), 1.0f);
}

class RunTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsReporter::Install(&analytics);
    SeedSaves(false, false);
    ASSERT_TRUE(RunUntilOpen<RunTabMenuViewController>(game));
    tab = game.Screen<RunTabMenuViewController>();
  }
  int GameStarts() const {
    return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), AnalyticsEvent{"game_start", {}}));
  }

  RecordingAnalyticsReporter analytics;  // outlives the game
  ScreenTestGame game{540, 1170, ScreenTestGame::Start::ShippedMenu};
  RunTabMenuViewController* tab = nullptr;
};

TEST_F(RunTabTest, PlayPressedTwiceDuringTheLogoSlideStartsOneRunTwentyThreeFramesLater) {
  const Vec2 play = PixelAtCentre(*tab->playButton.Get());
  game.Tap(play);
  EXPECT_TRUE(tab->isPlaying);
  for (int frame = 1; frame <= 22; ++frame) {
    if (frame == 10) {
      game.Tap(play);
    } else {
      game.Frame();
    }
    ASSERT_FALSE(Running()) << "frame " << frame;
  }
  game.Frame();
  EXPECT_TRUE(Running());
  EXPECT_TRUE(IsOpen(game.Screen<GameplayHUDMenuViewController>()));
  EXPECT_FALSE(tab->IsHierarchyOpen());
  game.Tap(play);
  game.Frames(30);
  EXPECT_EQ(GameStarts(), 1);
}

TEST_F(RunTabTest, APressBesideThePlayButtonDoesNotPlay) {
  const RectTransform& button = *tab->playButton.Get();
  game.Tap(PixelAtCentre(button) + Vec2{0.0f, button.Height() * UiCanvas::Of(button.GetNode())->ScaleFactor()});
  EXPECT_FALSE(tab->isPlaying);
}

TEST_F(RunTabTest, OpeningTheRunTabAgainSetsTheMainRunAndPutsTheLogoBack) {
  game.Tap(PixelAtCentre(*tab->playButton.Get()));
  game.Frames(10);
  ASSERT_GT(tab->logo->anchoredPosition.y, 100.0f);
  SceneController::Shared()->currentGameType = GameType::Tutorial;
  tab->Open();
  EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Main);
  EXPECT_FALSE(tab->isPlaying);
  EXPECT_EQ(tab->logo->anchoredPosition, (Vec2{0.0f, 0.0f}));
  game.Frames(30);
  EXPECT_FALSE(Running());
}

// The tab bar lights the run tab while it is open, and goes with it when the run takes over; the
// tabs whose screens the game lacks take no press. The pad's play button plays as a touch does.
TEST_F(RunTabTest, TheTabBarFollowsTheOpenScreenAndThePadsPlayButtonPlays) {
  const auto* bar = game.Screen<NavigationRootMenuViewController>();
  game.Frame();
  EXPECT_TRUE(bar->runTab->IsOn());
  for (const Tab* other : {bar->upgradesTab.Get(), bar->skatersTab.Get(), bar->boardsTab.Get()}) {
    EXPECT_FALSE(other->IsOn());
    EXPECT_TRUE(other->button->interactable);
  }
  EXPECT_TRUE(bar->settingsButton->GetNode().ActiveSelf());

  tab->controllerPlayButton->Click();
  ASSERT_TRUE(RunFramesUntil(*game.engine, Running));
  EXPECT_FALSE(bar->IsHierarchyOpen());
  EXPECT_EQ(GameStarts(), 1);
}

// The root carries the run: once play is pressed the skater rides as far as a run stepped directly
// for as many frames, so the root steps it once a step, no more, no less. (Within one step's
// travel: the menu starts the run inside a frame's update, after that frame's steps.)
TEST(StartupScreensTest, TheRootDrivesTheRunsStepsOnceEach) {
  constexpr int kFrames = 120;
  float direct = 0.0f;
  {
    ScreenTestGame game;
    GameplayController::Shared()->StartGame();
    game.Frames(kFrames);
    direct = GameplayController::Shared()->player->DistanceTraveled();
  }
  ScreenTestGame game(540, 1170, ScreenTestGame::Start::ShippedMenu);
  SeedSaves(false, false);
  ASSERT_TRUE(RunUntilOpen<RunTabMenuViewController>(game));
  game.Tap(PixelAtCentre(*game.Screen<RunTabMenuViewController>()->playButton.Get()));
  ASSERT_TRUE(RunFramesUntil(*game.engine, Running));
  game.Frames(kFrames);
  EXPECT_GT(direct, 10.0f);
  EXPECT_NEAR(GameplayController::Shared()->player->DistanceTraveled(), direct, 0.5f);
}

std::string FreshStorePath() {
  const auto dir = std::filesystem::temp_directory_path() / ("gv_startup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "launches.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

int StoredStamp() { return GameData::Shared()->GetTimeStamp(GameData::Shared()->GetDataString()); }

// The game data's stamp counts on across launches: each launch starts from the stored stamp and
// adds its own frames, so a save late in the second launch stamps more than the first ever did.
TEST(StartupScreensTest, TheSavedStampGrowsOverTwoLaunches) {
  const std::string path = FreshStorePath();
  int first = 0;
  {
    ScreenTestGame game(540, 1170, ScreenTestGame::Start::ShippedMenu, std::make_unique<SqlitePreferences>(path));
    SeedSaves(false, true);
    ASSERT_TRUE(RunUntilOpen<TutorialStartMenuViewController>(game));
    game.Seconds(3.0);
    game.Screen<NewUserMenuViewController>()->Action_Play();
    first = StoredStamp();
    EXPECT_GE(first, 5);
    EXPECT_FALSE(GameData::Shared()->NewUser.Value());
  }
  ScreenTestGame game(540, 1170, ScreenTestGame::Start::ShippedMenu, std::make_unique<SqlitePreferences>(path));
  EXPECT_EQ(StoredStamp(), first);
  ASSERT_TRUE(RunUntilOpen<RunTabMenuViewController>(game));
  game.Seconds(4.0);
  DB::BatchSave(*GameData::Shared(), [] {});
  EXPECT_GE(StoredStamp(), first + 6);
}

}  // namespace
}  // namespace gv
