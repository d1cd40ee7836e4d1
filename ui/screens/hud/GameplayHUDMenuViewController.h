#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/Event.h"
#include "core/math/Color.h"
#include "core/templates/TemplateRef.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "course/scenery/AnimateScale.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/hud/ComboTrickList.h"
#include "ui/screens/hud/HudHandedness.h"
#include "ui/screens/hud/HudPlayerControls.h"
#include "ui/screens/hud/RunControlTarget.h"

namespace gv {

class GameplayController;
// The screens the HUD leads to lead back to it, so their headers come in through the HUD's source.
// Their links are compiled once, each beside its screen, where the screen's class is complete.
class GameplayHeadstartMenuViewController;
class GameplayReviveMenuViewController;
class GameplayScoreBoosterMenuViewController;
class PauseMenuViewController;
class GameEndMenuViewController;
extern template class MenuSegue<GameEndMenuViewController>;
extern template class MenuSegue<GameplayHeadstartMenuViewController>;
extern template class MenuSegue<GameplayReviveMenuViewController>;
extern template class MenuSegue<GameplayScoreBoosterMenuViewController>;
extern template class MenuSegue<PauseMenuViewController>;

/// The screen of a run. It turns touches and the gamepad into the run's steering and moves (its
/// HudPlayerControls) and every frame shows the run's state: the score (held back by the last
/// banked combo until its row has been shown), coins and daily-challenge items, the energy meter
/// with its colour ramp, pulse and particles, the special meter, the manual bar, the timers of
/// the running powerups stacked at the lower left, the pre-run headstart and score-booster
/// buttons and the rows of tricks of the current and the last combo. Pausing (the button, back,
/// a lost focus) and the revive offer lead to their screens.
class GameplayHUDMenuViewController final : public MenuViewControllerOf<GameplayHUDMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayHUDMenuViewController";
  static const FieldTable<GameplayHUDMenuViewController>& Fields();

  /// The authored settings, written beside the screen's own (MenuViewController::Fields).

  // ---- scene data ----
  float doubleTapThreshold = 0.5f;       ///< seconds in which a second press is a double tap
  float swipeDistanceThreshold = 0.05f;  ///< fraction of the screen width a swipe must exceed
  int grabTrickTypes = 4;                ///< sectors of the grab swipe circle
  TemplateRef scoreParticle;             ///< the spark shown when the energy meter rises

  // ---- outlets ----
  Outlet<UiButton> pauseButton{"Pause Button"};
  Outlet<RectTransform> trickBoxStart{"Trick Start Location"};
  Outlet<RectTransform> trickBoxEnd{"Trick End Location"};
  Outlet<RectTransform> manualFill{"Manual Bar", "Fill"};
  Outlet<UiImage> manualBarImage{"Manual Bar"};
  Outlet<UiImage> manualFillImage{"Manual Bar", "Fill"};
  Outlet<UiImage> manualBackgroundImage{"Manual Bar", "Background"};
  Outlet<UiText> scoreText{"Score", "Text"};
  Outlet<AnimateScale> scoreTextAnimation{"Score", "Text"};
  Outlet<UiText> coinText{"Coins", "Text"};
  Outlet<RectTransform> coinsPanel{"Coins"};
  Outlet<UiText> dailyChallengeText{"Daily Challenge", "Text"};
  Outlet<RectTransform> dailyChallengeModelRoot{"Daily Challenge", "Root"};
  Outlet<RectTransform> dailyChallengePanel{"Daily Challenge"};
  Outlet<UiButton> scoreBoostButton{"Pre-game Powerups", "Score Booster"};
  Outlet<UiButton> headstartButton{"Pre-game Powerups", "Headstart"};
  Outlet<RectTransform> pregamePowerupsPanel{"Pre-game Powerups"};
  Outlet<RectTransform> hoverboardFill{"Hoverboard", "Fill"};
  Outlet<RectTransform> magnetFill{"Magnet", "Fill"};
  Outlet<RectTransform> energyBoostFill{"Energy Boost", "Fill"};
  Outlet<RectTransform> multiplierFill{"Multiplier", "Fill"};
  Outlet<RectTransform> shieldFill{"Shield", "Fill"};
  Outlet<RectTransform> hoverboardPanel{"Hoverboard"};
  Outlet<RectTransform> magnetPanel{"Magnet"};
  Outlet<RectTransform> energyPanel{"Energy Boost"};
  Outlet<RectTransform> multiplierPanel{"Multiplier"};
  Outlet<RectTransform> shieldPanel{"Shield"};
  Outlet<RectTransform> runMeterFill{"Run Meter", "Fill"};
  Outlet<UiImage> runMeterDepletionImage{"Run Meter", "Fill", "Full"};
  Outlet<UiText> multiplierText{"Multiplier Text"};
  Outlet<UiImage> energyMeterFill{"Energy Meter", "Fill"};
  Outlet<AnimateScale> energyMeterAnimate{"Energy Meter"};
  Outlet<RectTransform> energyMeterFillEndPivot{"Energy Meter", "Fill", "End"};
  // Labels of the pre-run buttons: their names and the stock owned.
  Outlet<UiText> headstartLabel{"Pre-game Powerups", "Headstart", "Label"};
  Outlet<UiText> headstartCountText{"Pre-game Powerups", "Headstart", "Count"};
  Outlet<UiText> scoreBoosterLabel{"Pre-game Powerups", "Score Booster", "Label"};
  Outlet<UiText> scoreBoosterCountText{"Pre-game Powerups", "Score Booster", "Count"};

  // ---- segues ----
  MenuSegue<PauseMenuViewController> pauseSegue;
  MenuSegue<GameplayReviveMenuViewController> gameOverSegue;
  MenuSegue<GameplayHeadstartMenuViewController> headstartSegue;
  MenuSegue<GameplayScoreBoosterMenuViewController> scoreBoosterSegue;
  /// Back to the run end when the player skips a replay.
  MenuSegue<GameEndMenuViewController> replayEndSegue{"Replay_End"};

  // ---- what the HUD shows, readable by tests and the front ends ----
  /// Anchored place of the first powerup panel; each further shown one sits this much higher.
  static constexpr Vec2 kFirstPowerupPanel{20, 20};
  static constexpr float kPowerupPanelStep = 180.0f;
  /// The energy meter's colour for the energy fraction e along the ramp of colours.
  static Color EnergyMeterColor(const std::vector<Color>& colors, float e);
  /// The anchored places of the five powerup panels (super jump, magnet, energy boost,
  /// multiplier, shield) for the ones shown; a hidden panel's place is kept as none.
  static std::array<std::optional<Vec2>, 5> StackPowerupPanels(const std::array<bool, 5>& shown);

  const ComboTrickList& TrickList() const { return trickList_; }
  const HudHandedness& Handedness() const { return handedness_; }

  // ---- screen ----
  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  void OnDestroy() override;

  void Action_Pause();
  void Action_Headstart();
  void Action_ScoreBooster();

 private:
  /// The authored gesture settings with the player's steering sensitivity and swipe length.
  HudPlayerControls::Settings PlayerControlSettings() const;
  void Subscribe(GameplayController& run);
  void Unsubscribe();
  /// A spark where the energy meter ends when it rises, and the low-energy pulse.
  void ShowEnergyChange(float e);
  void ShowEnergyMeter(float e);
  void ShowRunMeter();
  void ShowPregamePowerups(const GameplayController& run);
  void ShowPowerups();
  void ShowManualBar();
  void RunPlayerControls();
  void HoldBackScore(float frameTime);
  void ShowTexts();
  void PlaceDailyChallengeModel();
  void ShowPregameCounts();

  void OnPlayerLost();
  void OnReviveShouldOpen();
  void OnGameDidReset();
  void OnFocusOrBackground(bool away);
  const Player* Skater() const;

  // Display state.
  ComboTrickList trickList_;
  HudHandedness handedness_;
  float coinMagnetLength = 0.0f;
  float energyBoostLength = 0.0f;
  float superJumpLength = 0.0f;
  float scoreMultiplierLength = 0.0f;
  float shieldLength = 0.0f;
  float previousEnergyValue = 0.0f;  ///< energy fraction of the last frame, 0 ... 1
  int particleDelay = 0;             ///< frames before the next energy spark may show

  /// The controls and every subscription; made by Setup, never copied (a copy makes its own).
  struct Wiring {
    std::unique_ptr<GameplayControlTarget> target;
    std::unique_ptr<HudPlayerControls> controls;
    CompRef<GameplayController> run;
    CompRef<Player> skater;
    EventToken lost = 0, revive = 0, reset = 0, trickAdded = 0, comboCompleted = 0;
    EventToken direction = 0, buttonTapped = 0, buttonReleased = 0, focus = 0, background = 0;
    Wiring() = default;
    Wiring(const Wiring&) {}
    Wiring& operator=(const Wiring&) { return *this; }
  };
  Wiring wiring_;
};

}  // namespace gv
