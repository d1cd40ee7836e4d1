#pragma once

#include <memory>

#include "ui/framework/GamepadInputController.h"
#include "ui/screens/hud/HudPlayerControls.h"
#include "ui/screens/hud/RunControlTarget.h"
#include "app/common/RunCornerHud.h"
#include "core/engine/Engine.h"
#include "core/scene/Refs.h"

namespace gv {

class GameplayController;
class Player;

/// The run as the window and the web page play it until the menus exist: a main run starts at
/// once; touches, keys and gamepads steer and trick through the HUD's controls; the corner shows
/// the score, coins and combo; losing focus or going to the background (or the Cancel button)
/// pauses and a tap goes on; after the final crash the revive offer runs out on its own and a tap
/// (or A, or Select) starts the next run. Installed as an engine system after the runs are set
/// up; it works before the scene's frame, as the menu does, so the run sees this frame's input.
class QuickRunFlow final : public EngineSystem {
 public:
  enum class Phase {
    Riding = 0,   ///< the run is on (also while a crashed skater with energy waits to get up)
    Paused = 1,   ///< held by a lost focus, the background or Cancel; a tap goes on
    Crashed = 2,  ///< the final crash's revive offer is counting down
    Over = 3,     ///< the offer ran out; a tap starts the next run
  };

  /// Starts the first run on the shared run controller and its skater.
  QuickRunFlow(Engine& engine, GameplayController& run);
  ~QuickRunFlow() override;
  QuickRunFlow(const QuickRunFlow&) = delete;
  QuickRunFlow& operator=(const QuickRunFlow&) = delete;

  void BeforeFrame() override;

  /// While a bot plays the run: touches and gamepads do not reach the controls, losing focus does
  /// not pause, and a finished run starts again by itself (a demo that plays on).
  void SetAutoplay(bool autoplay) { autoplay_ = autoplay; }
  bool Autoplay() const { return autoplay_; }

  Phase CurrentPhase() const { return phase_; }
  const RunCornerHud& Hud() const { return hud_; }
  int RunsStarted() const { return runsStarted_; }

 private:
  void Subscribe();
  void Unsubscribe();
  void StartNextRun();
  void Pause();
  void Resume();
  void OnFocusOrBackground(bool away);
  void OnButtonTapped(GamepadButtonCode code);
  void OnButtonReleased(GamepadButtonCode code);
  /// A tap, A or Select in this frame: what moves the flow on from a pause or a finished run.
  bool GoOnAsked(const Input& input) const;
  HudPlayerControls::Pointer PointerOfFrame(const Input& input) const;
  void UpdateHud(float frameTime);

  Engine& engine_;
  CompRef<GameplayController> run_;
  CompRef<Player> skater_;
  GameplayControlTarget target_;
  HudPlayerControls controls_;
  RunCornerHud hud_;
  Phase phase_ = Phase::Riding;
  int runsStarted_ = 0;
  bool padGoOn_ = false;  ///< A or Select went up this frame outside a run
  bool autoplay_ = false;

  EventToken lostToken_ = 0;
  EventToken comboToken_ = 0;
  EventToken reviveToken_ = 0;
  EventToken resetToken_ = 0;
  EventToken focusToken_ = 0;
  EventToken backgroundToken_ = 0;
  EventToken tappedToken_ = 0;
  EventToken releasedToken_ = 0;
  EventToken selectToken_ = 0;
};

}  // namespace gv
