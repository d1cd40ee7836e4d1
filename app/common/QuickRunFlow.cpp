/*
 * Plays runs without menus as a state machine over the phases. BeforeFrame polls the gamepad, acts
 * on the current phase and then refreshes the HUD, so the message already fits a phase changed in
 * that frame. Subscribed events move the flow as well: the revive offer leads to Crashed, and lost
 * focus or the background can pause. The run and the skater are held by references that are
 * fetched and checked at each use, and the destructor ends the subscriptions.
 */
#include "app/common/QuickRunFlow.h"

#include "core/input/InputNames.h"
#include "core/log/DevLog.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

HudPlayerControls::Settings ControlSettings() {
  HudPlayerControls::Settings settings;
  const PlayerDataModule& player = ConstantsController::Shared().player;
  settings.steeringInputFactor = player.steeringInputFactor;
  settings.gameControllerSteeringInputFactor = player.gameControllerSteeringInputFactor;
  return settings;
}

}  // namespace

QuickRunFlow::QuickRunFlow(Engine& engine, GameplayController& run)
    : engine_(engine),
      run_(&run),
      skater_(run.player),
      target_(run),
      controls_(target_, ControlSettings()),
      hud_(engine.GetScene()) {
  // Subscribing comes first, so that an event raised while the first run starts is already
  // handled.
  Subscribe();
  StartNextRun();
}

QuickRunFlow::~QuickRunFlow() { Unsubscribe(); }

void QuickRunFlow::Subscribe() {
  Input& input = engine_.GetInput();
  // The flag is turned round: the event reports having the focus, the handler asks about being
  // away.
  focusToken_ = input.FocusChanged.Subscribe([this](bool focused) { OnFocusOrBackground(!focused); });
  backgroundToken_ = input.BackgroundChanged.Subscribe([this](bool background) { OnFocusOrBackground(background); });
  GamepadInputController& pad = GamepadInputController::Shared();
  pad.Initialize();
  tappedToken_ = pad.GamepadButtonTapped.Subscribe([this](GamepadButtonCode code) { OnButtonTapped(code); });
  releasedToken_ = pad.GamepadButtonReleased.Subscribe([this](GamepadButtonCode code) { OnButtonReleased(code); });
  selectToken_ = pad.GamepadSelectTapped.Subscribe([this] { padGoOn_ = phase_ == Phase::Paused || phase_ == Phase::Over; });
  if (GameplayController* run = run_.Get()) {
    reviveToken_ = run->ReviveShouldOpen.Subscribe([this] {
      // The controls get no pointer updates outside Riding, so a touch in progress is dropped
      // rather than left half finished.
      controls_.ForgetTouch();
      phase_ = Phase::Crashed;
    });
    resetToken_ = run->GameDidReset.Subscribe([this] {
      controls_.OnGameDidReset();
      hud_.Reset();
    });
  }
  if (Player* skater = skater_.Get()) {
    lostToken_ = skater->PlayerLost.Subscribe([this] {
      DevLog::Trace("Lose");
      controls_.OnPlayerLost();
    });
    comboToken_ = skater->points.ComboWasCompleted.Subscribe([this](const PointCombo& c) { hud_.ShowCompletedCombo(c); });
  } else {
    DevLog::Error("quick run", "the run has no skater; nothing to play");
  }
}

void QuickRunFlow::Unsubscribe() {
  Input& input = engine_.GetInput();
  input.FocusChanged.Unsubscribe(focusToken_);
  input.BackgroundChanged.Unsubscribe(backgroundToken_);
  // At the game's teardown the pad has gone already, and its subscribers with it.
  if (GamepadInputController* pad = GamepadInputController::Existing()) {
    pad->GamepadButtonTapped.Unsubscribe(tappedToken_);
    pad->GamepadButtonReleased.Unsubscribe(releasedToken_);
    pad->GamepadSelectTapped.Unsubscribe(selectToken_);
  }
  if (GameplayController* run = run_.Get()) {
    run->ReviveShouldOpen.Unsubscribe(reviveToken_);
    run->GameDidReset.Unsubscribe(resetToken_);
  }
  if (Player* skater = skater_.Get()) {
    skater->PlayerLost.Unsubscribe(lostToken_);
    skater->points.ComboWasCompleted.Unsubscribe(comboToken_);
  }
}

void QuickRunFlow::StartNextRun() {
  GameplayController* run = run_.Get();
  if (run == nullptr) return;
  // The counter also picks the call: at 0 nothing has run yet and StartGame is used, from 1 on
  // RestartGame. Without a run controller neither the counter nor the phase moves.
  if (runsStarted_ == 0) {
    run->StartGame();
  } else {
    run->RestartGame();
  }
  ++runsStarted_;
  controls_.DidOpen();
  phase_ = Phase::Riding;
}

void QuickRunFlow::Pause() {
  GameplayController* run = run_.Get();
  // Only a riding run can be paused, so a second cause, such as the background following a lost
  // focus, changes nothing.
  if (run == nullptr || phase_ != Phase::Riding) return;
  controls_.ForgetTouch();
  run->PauseGame();
  phase_ = Phase::Paused;
}

void QuickRunFlow::Resume() {
  if (GameplayController* run = run_.Get()) run->ResumeGame();
  controls_.DidOpen();
  phase_ = Phase::Riding;
}

void QuickRunFlow::OnFocusOrBackground(bool away) {
  // Coming back does not resume the run here; that is left to GoOnAsked in the Paused phase.
  if (away && !autoplay_ && ConstantsController::Shared().scene.focusCanPauseGame) Pause();
}

void QuickRunFlow::OnButtonTapped(GamepadButtonCode code) {
  if (phase_ == Phase::Riding && !autoplay_) controls_.OnButtonTapped(code);
}

void QuickRunFlow::OnButtonReleased(GamepadButtonCode code) {
  if (autoplay_) return;
  if (phase_ == Phase::Riding) {
    controls_.OnButtonReleased(code);
  } else if (code == GamepadButtonCode::A) {
    // Releasing A during Crashed gives false, so it cannot cut the revive offer short.
    padGoOn_ = phase_ == Phase::Paused || phase_ == Phase::Over;
  }
}

bool QuickRunFlow::GoOnAsked(const Input& input) const {
  return autoplay_ || input.PointerReleased() || padGoOn_;
}

HudPlayerControls::Pointer QuickRunFlow::PointerOfFrame(const Input& input) const {
  return {input.PointerPressed(), input.PointerHeld(), input.PointerReleased(), input.PointerPosition()};
}

void QuickRunFlow::BeforeFrame() {
  const Input& input = engine_.GetInput();
  const float frameTime = engine_.GetTime().FrameTime();
  // Cleared before the pad is polled: a release from an earlier frame is not answered again, while
  // one reported during the poll still counts in this frame.
  padGoOn_ = false;
  // Without menus nothing else polls the shared pad: the flow does, once a frame.
  GamepadInputController& pad = GamepadInputController::Shared();
  pad.UpdateFrame();

  switch (phase_) {
    case Phase::Riding:
      // With the bot riding, the pad's direction, the pointer and Cancel are all passed over.
      if (autoplay_) break;
      controls_.OnDirection(pad.Source().value, pad.Source());
      // The frame that pauses skips the controls' update, so its pointer does not steer or start a
      // trick.
      if (input.GetButtonDown(input::kCancel)) {
        Pause();
      } else {
        controls_.UpdateFrame(PointerOfFrame(input), static_cast<float>(engine_.GetDevice().ScreenWidth()), frameTime);
      }
      break;
    case Phase::Paused:
      if (GoOnAsked(input)) Resume();
      break;
    case Phase::Crashed:
      // Over is acted on from the next frame, so a tap in the very frame the offer ends does not
      // start a run.
      if (const GameplayController* run = run_.Get(); run != nullptr && run->IsOver()) phase_ = Phase::Over;
      break;
    case Phase::Over:
      if (GoOnAsked(input)) StartNextRun();
      break;
  }
  UpdateHud(frameTime);
}

void QuickRunFlow::UpdateHud(float frameTime) {
  RunHudFigures figures;
  // Without a skater the figures keep their zeros and the HUD is still updated.
  if (const Player* skater = skater_.Get()) {
    figures.score = skater->points.score;
    figures.coins = skater->coins;
    figures.comboPoints = skater->points.currentCombo.GetPoints();
    figures.comboTricks = skater->points.currentCombo.Size();
  }
  switch (phase_) {
    case Phase::Riding: hud_.SetMessage(""); break;
    case Phase::Paused: hud_.SetMessage("Paused - tap to go on"); break;
    case Phase::Crashed: hud_.SetMessage("Crashed!"); break;
    case Phase::Over: hud_.SetMessage("Tap to ride again"); break;
  }
  hud_.Update(figures, engine_.GetDevice(), frameTime);
}

}  // namespace gv
