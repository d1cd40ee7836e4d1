#pragma once

#include <functional>
#include <string>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/control/GameplayTutorialController.h"
#include "tests/screens/ScreenTestGame.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"

namespace gv::testing {

/// The shipped game on a phone started as a new player who has confirmed analytics: it goes
/// from the loading screen through the new-user screen into the tutorial's first step. The
/// finger is pressed, moved and lifted in screen pixels, and frames run one fixed step each.
class TutorialTestGame : public ScreenTestGame {
 public:
  /// `confirmed`: analytics were confirmed before, so no consent screen comes first.
  explicit TutorialTestGame(int width = 540, int height = 1170, bool confirmed = true)
      : ScreenTestGame(width, height, Start::ShippedMenu) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(!confirmed); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(true); });
  }

  GameplayTutorialController& Tutorial() const { return *GameplayTutorialController::Shared(); }
  Player& Skater() const { return *Tutorial().player.Get(); }
  /// How far along the course tile the skater is, world units from the tile's start.
  float CourseZ() const {
    if (GameplayTutorialController::Shared() == nullptr) return 0.0f;
    const auto& tiles = Tutorial().environmentController->activeTiles;
    return tiles.empty() ? 0.0f : -tiles.front()->GetNode().LocalPosition().z;
  }

  /// The name of the lowest open screen.
  std::string OpenScreen() const {
    const MenuController* menus = MenuController::Shared();
    const MenuViewController* screen = menus != nullptr ? menus->rootMenuViewController : nullptr;
    while (screen != nullptr && screen->openSubmenu) screen = screen->openSubmenu.Get();
    return screen != nullptr ? screen->GetNode().Name() : "";
  }
  bool IsOpen(const MenuViewController* screen) const { return screen != nullptr && screen->IsHierarchyOpen(); }

  /// Runs frames until `done` holds; false when `seconds` ran out first.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  template <typename S>
  bool RunUntilOpen(double seconds = 20.0) {
    return RunUntil([this] { return IsOpen(Screen<S>()); }, seconds);
  }

  // ---- the finger, at the middle of the screen unless told ----
  Vec2 Middle() const {
    const Device& device = engine->GetDevice();
    return {0.5f * static_cast<float>(device.ScreenWidth()), 0.4f * static_cast<float>(device.ScreenHeight())};
  }
  void Press(Vec2 at) { Pointer(InputEvent::Kind::PointerDown, at); }
  void Press() { Press(Middle()); }
  void MoveFinger(Vec2 to) { Pointer(InputEvent::Kind::PointerMove, to); }
  void Lift(Vec2 at) { Pointer(InputEvent::Kind::PointerUp, at); }
  void Lift() { Lift(Middle()); }
};

}  // namespace gv::testing
