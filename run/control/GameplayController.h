#pragma once

#include <optional>
#include <vector>

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "course/RunContext.h"
#include "course/streaming/EnvironmentController.h"
#include "run/control/CameraRig.h"
#include "run/control/RivalSpawner.h"
#include "run/control/RunInput.h"
#include "run/replay/RunRecorder.h"
#include "run/skater/Player.h"

namespace gv {

class ComponentRegistry;
class FadeCover;

/// One run of the main game: wires the skater, the rivals and the course together; starts,
/// pauses, resumes, revives, resets and restarts the run; counts its timers; steps the rivals
/// (its RivalSpawner) and the skater every fixed step; slows time while the skater rises over a
/// rail; moves the camera (its CameraRig); plays the headstart fade; and passes the skater's
/// scene shifts on to the course, the rivals and the spawn marks. The HUD and the run-flow
/// screens act on the run only through it.
///
/// The scene references and the camera's settings are authored on the run's scene; the run's
/// state is the controller's own, read through the accessors below.
///
/// A run is reproduced by its seed, its starting saved state and its inputs alone: each course is
/// laid from its own seed on the run's random stream, and every call from outside (RunInput) acts
/// at a point the run defines: the calls that change the run's flow at once, the skater's
/// (steering, jump, drop, manual, grab) at the start of the run's next tick. The run's ticks are
/// its fixed steps and frames counted from the lay of its course. Its recorder keeps every input
/// with the tick it acted before; a source can feed them back instead of the HUD.
class GameplayController final : public ComponentOf<GameplayController>, public RunContext {
 public:
  static constexpr std::string_view kTypeName = "GameplayController";
  /// The scene references and the camera rig's nodes and settings.
  static const FieldTable<GameplayController>& Fields();

  ~GameplayController() override;

  /// The controller registered by Setup, or nullptr before.
  static GameplayController* Shared();

  // ---- authored on the run's scene ----
  CompRef<Player> player;
  CompRef<EnvironmentController> environmentController;  ///< the course
  NodeRef headstartBackground;  ///< cover shown during the headstart fade (carries a FadeCover)

  Event<> ReviveShouldOpen;  ///< once per final crash, when the game-end delay runs out
  Event<> GameDidReset;      ///< at the end of every reset

  // ---- lifecycle ----
  void Setup();
  void UpdateFrame();
  void FixedUpdateFrame();
  /// The main run has no after-frame work.
  void LateUpdateFrame() {}

  // ---- the run ----
  void StartGame() { TakeInput({RunInputKind::StartGame}); }
  void PauseGame() { TakeInput({RunInputKind::PauseGame}); }
  void ResumeGame() { TakeInput({RunInputKind::ResumeGame}); }
  void ReviveGame() { TakeInput({RunInputKind::ReviveGame}); }
  /// Ends the run and lays the next course (from the seed that follows this run's, or the one
  /// SetNextRunSeed gave).
  void ResetGame();
  void RestartGame();
  void EnableHeadstart(bool subtractHeadstart) { TakeInput({RunInputKind::EnableHeadstart, 0.0f, subtractHeadstart}); }
  void EnableScoreBooster(bool subtractScoreBooster) {
    TakeInput({RunInputKind::EnableScoreBooster, 0.0f, subtractScoreBooster});
  }
  void EnableSnapshot() { cameraRig_.EnableSnapshot(); }
  void DisableSnapshot() { cameraRig_.DisableSnapshot(); }
  /// The revive screen holds the revive countdown while one of its sub-screens is open.
  void HoldReviveCountdown(bool held) { TakeInput({RunInputKind::HoldReviveCountdown, 0.0f, held}); }
  /// The revive screen keeps the countdown full while a rewarded video plays.
  void SetGameReviveTimer(float seconds) { TakeInput({RunInputKind::SetGameReviveTimer, seconds}); }

  // ---- input, from the HUD ----
  void UpdateHorizontalInputNormalized(float input) { TakeInput({RunInputKind::SteerNormalized, input}); }
  void UpdateHorizontalInput(float input) { TakeInput({RunInputKind::Steer, input}); }
  void UpdateRailHorizontalInputNormalized(float input) { TakeInput({RunInputKind::SteerRailNormalized, input}); }
  void UpdateRailHorizontalInput(float input) { TakeInput({RunInputKind::SteerRail, input}); }
  void MovePlayerUp() { TakeInput({RunInputKind::Jump}); }
  void MovePlayerDown() { TakeInput({RunInputKind::Drop}); }
  void PerformManual() { TakeInput({RunInputKind::Manual}); }
  void PerformGrabTrick(Player::TrickDirection trick) {
    TakeInput({RunInputKind::Grab, 0.0f, false, static_cast<uint8_t>(trick)});
  }
  void CancelGrab() { TakeInput({RunInputKind::CancelGrab}); }
  /// From the skater's own animation state machine: part of the run, not an input.
  void Stumble();
  void Land();
  /// Any input from outside; with a source installed only the source's inputs act.
  void TakeInput(const RunInput& input);

  // ---- seeds, recordings and playback ----
  /// The next course is laid from this seed rather than the one that follows the current run's
  /// (a replay; a course every player shares).
  void SetNextRunSeed(uint64_t seed) { nextRunSeed_ = seed; }
  /// The seed the current course was laid from.
  uint64_t RunSeed() const { return runSeed_; }
  /// Reseeds the run's stream for everything after the course's lay. The set-up of the runs
  /// calls it once every run has been set up (the tutorial's set-up draws too); ResetGame calls
  /// it itself.
  void SeedRide();
  /// The ticks run since the current course was laid.
  uint32_t Ticks() const { return ticks_; }
  /// What the run took so far, and the last run's recording.
  const RunRecorder& Recorder() const { return recorder_; }
  /// Feeds the inputs from a recording (nullptr: the HUD's again).
  void SetInputSource(RunInputSource* source) { inputSource_ = source; }
  bool HasInputSource() const { return inputSource_ != nullptr; }

  // ---- the run's state ----
  /// Revive offer countdown, seconds left.
  float GameReviveTimer() const { return gameReviveTimer; }
  /// The revive offer is up and its countdown runs.
  bool ShouldCountDownGameEndTimer() const { return shouldCountDownGameEndTimer; }
  /// Delay left between a final crash and the revive offer, seconds.
  float GameEndTimer() const { return gameEndTimer; }
  /// Time left to use a headstart or score booster, seconds.
  float PregamePowerupsTimer() const { return pregamePowerupsTimer; }
  bool IsHeadstartAvailable() const { return isHeadstartAvailable; }
  bool IsScoreBoosterAvailable() const { return isScoreBoosterAvailable; }
  /// The headstart fade-in is in progress.
  bool ShouldUseHeadstartFade() const { return shouldUseHeadstartFade; }
  /// The skater crashed for good and the revive offer ran out unused: the run is over.
  bool IsOver() const;

  /// The player's reduced motion: the view keeps facing down the course instead of turning with
  /// the skater, and slow motion over a rail lasts a moment only. Off: the full motion. Since it
  /// changes how long slow motion lasts, it reaches the run as an input (recorded, and taken from
  /// the recording while one plays back); each course starts with it recorded as it stands.
  void SetReducedMotion(bool reduced);
  bool ReducedMotion() const { return reducedMotion_; }

  CameraRig& Camera() { return cameraRig_; }
  const CameraRig& Camera() const { return cameraRig_; }
  RivalSpawner& Spawner() { return rivalSpawner_; }
  const RivalSpawner& Spawner() const { return rivalSpawner_; }
  EnvironmentController* Course() const { return environmentController.Get(); }

  // ---- RunContext ----
  bool IsPaused() const override { return isPaused; }
  float GameTimeScale() const override { return gameTimeScale; }
  float& LastPowerupZ() override { return lastPowerupZ; }
  float& LastDailyChallengeZ() override { return lastDailyChallengeZ; }
  CourseSkater* MainSkater() override { return player.Get(); }
  Node* CameraPivot() override { return cameraRig_.Pivot(); }
  DailyChallengeItemType CurrentDailyItemType() const override;

  void OnDestroy() override;
  /// The authored references, then the rivals and checkpoints the run has taken on.
  void VisitRefs(RefVisitor& visitor) override;

 private:
  // Inputs and seeds.
  /// Takes one input: a run-flow call acts at once, the skater's waits for the next tick.
  void Receive(const RunInput& input);
  void Act(const RunInput& input);
  /// Before every fixed step and frame: the source's inputs, then the skater's waiting ones.
  void BeginTick(bool fixedStep);
  /// Picks the course's seed, reseeds the run's stream with it and starts counting ticks anew.
  void BeginCourse();

  // The run flow.
  void Start();
  void Pause();
  void Resume();
  void Revive();
  void GrantHeadstart(bool subtractHeadstart);
  void GrantScoreBooster(bool subtractScoreBooster);
  void Steer(float amount);
  void SteerRail(float amount);
  void Drop();
  void RefillRunTimers();
  void ResetSpawnMarks();
  void SetPlaybackSpeed(float speed);
  /// After a final crash: the game-end delay, then the revive offer and its countdown.
  void CountDownToRevive(float seconds, const Player& skater);
  /// A crash with energy left: the skater gets up after a delay.
  void CountDownToRecovery(float seconds, Player& skater);
  /// The pre-run offers expire.
  void CountDownPregameOffers(float seconds);

  // Slow motion.
  void UpdateSlowMotion(float frameTime, const Player& skater);

  // The headstart fade.
  void PlayHeadstartFade(float dt, Player& skater);
  /// Under the full cover: the course starts again from the revive tile, the skater at the
  /// headstart position, the camera with it.
  void PlaceHeadstart(Player& skater);
  FadeCover* Cover() const;

  // Events.
  void OnSceneShouldMove(const Vec3& amount);
  void OnPlayerRecovered();
  void Unsubscribe();

  bool isPaused = false;
  float gameTimeScale = 1.0f;  ///< factor on the run's step length (slow motion)
  float gameReviveTimer = 0.0f;
  bool shouldCountDownGameEndTimer = false;
  bool pauseReviveTimer = false;
  float gameEndTimer = 0.0f;
  float recoverTimer = 0.0f;  ///< delay left before a skater with energy left gets up, seconds
  float pregamePowerupsTimer = 0.0f;
  bool isHeadstartAvailable = false;
  bool isScoreBoosterAvailable = false;
  bool shouldUseHeadstartFade = false;
  float lastPowerupZ = 0.0f;         ///< z of the last powerup spawned, in course coordinates
  float lastDailyChallengeZ = 0.0f;  ///< z of the last daily-challenge item spawned
  CameraRig cameraRig_;
  RivalSpawner rivalSpawner_;
  bool reducedMotion_ = false;           ///< as the run takes it
  bool requestedReducedMotion_ = false;  ///< as the player last asked for it
  float slowMotionSeconds_ = 0.0f;  ///< frame time the skater has been rising over a rail

  bool courseLaid_ = false;          ///< a course was laid since Setup (else the first takes the engine's seed)
  uint64_t runSeed_ = 0;
  std::optional<uint64_t> nextRunSeed_;
  uint32_t ticks_ = 0;
  std::vector<RunInput> waitingInputs_;  ///< the skater's inputs until the next tick
  std::vector<RunInput> actingInputs_;   ///< those acting at the start of this tick
  RunRecorder recorder_;
  RunInputSource* inputSource_ = nullptr;

  /// Handlers on the skater's events; a copied controller has none until its own Setup.
  struct Subscriptions {
    CompRef<Player> skater;
    EventToken sceneShouldMove = 0;
    EventToken shieldUsed = 0;
    EventToken recovered = 0;
    CompRef<EnvironmentController> course;
    EventToken tileCreated = 0;
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
  };
  Subscriptions subscriptions_;
};

/// Registers the GameplayController and the FadeCover, read from their field tables. The
/// controller's references are node paths from the scene root.
void RegisterGameplayComponents(ComponentRegistry& registry);

}  // namespace gv
