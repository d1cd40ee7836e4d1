#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "course/RunContext.h"
#include "course/streaming/EnvironmentController.h"
#include "run/skater/Player.h"

namespace gv {

class ComponentRegistry;
class CPUCheckpoint;
class EnvironmentTile;
class EnvironmentController;
class FadeCover;
class RivalSkater;

/// One run of the main game: wires the skater, the rivals and the course together; starts,
/// pauses, resumes, revives, resets and restarts the run; counts its timers; steps the rivals and
/// the skater every fixed step; slows time while the skater rises over a rail; moves the camera
/// rig; plays the headstart fade; and passes the skater's scene shifts on to the course, the
/// rivals and the spawn marks. The HUD and the run-flow screens act on the run only through it.
class GameplayController final : public ComponentOf<GameplayController>, public RunContext {
 public:
  static constexpr std::string_view kTypeName = "GameplayController";

  ~GameplayController() override;

  /// The controller registered by Setup, or nullptr before.
  static GameplayController* Shared();

  bool isPaused = false;
  CompRef<Player> player;
  std::vector<NodeRef> cpuPlayers;  ///< nodes of the rivals in the scene (each with a RivalSkater), owned here
  std::vector<CompRef<CPUCheckpoint>> cpuCheckpoints;  ///< rival checkpoints of the tiles in the scene, as laid
  CompRef<EnvironmentController> environmentController;  ///< the course
  NodeRef cameraPivot;              ///< follows the skater
  NodeRef cameraPivot2;             ///< inner pivot (child of cameraPivot) carrying the intro offset
  NodeRef gameplayCamera;           ///< the run camera; exactly one of the two cameras is active
  NodeRef snapshotCamera;
  NodeRef snapshotPivot;
  NodeRef headstartBackground;      ///< cover shown during the headstart fade (carries a FadeCover)
  float gameTimeScale = 1.0f;       ///< factor on the run's step length (slow motion)
  float gameReviveTimer = 0.0f;     ///< revive offer countdown, seconds left
  bool shouldCountDownGameEndTimer = false;  ///< the revive offer is up and its countdown runs
  bool pauseReviveTimer = false;    ///< the revive screen holds the countdown
  float gameEndTimer = 0.0f;        ///< delay left between a final crash and the revive offer
  float recoverTimer = 0.0f;        ///< delay left before a skater with energy left gets up
  Event<> ReviveShouldOpen;         ///< once per final crash, when gameEndTimer runs out
  Event<> GameDidReset;             ///< at the end of every reset
  float pregamePowerupsTimer = 0.0f;  ///< time left to use a headstart or score booster
  bool isHeadstartAvailable = false;
  bool isScoreBoosterAvailable = false;
  float ends = 45.0f;                 ///< the camera pivot's x stays within -ends ... ends
  bool shouldUseHeadstartFade = false;  ///< the headstart fade-in is in progress
  Vec3 initialCameraPosition;         ///< the inner pivot's local position at the run start
  Vec3 initialCameraAngle;            ///< and its local Euler angles, degrees
  float startDelay = 0.0f;            ///< running time since the start (the camera intro)
  float lastPowerupZ = 0.0f;          ///< z of the last powerup spawned, in course coordinates
  float lastDailyChallengeZ = 0.0f;   ///< z of the last daily-challenge item spawned

  // ---- lifecycle ----
  void Setup();
  void UpdateFrame();
  void FixedUpdateFrame();
  /// The main run has no after-frame work.
  void LateUpdateFrame() {}

  // ---- the run ----
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void ReviveGame();
  void ResetGame();
  void RestartGame();
  void EnableHeadstart(bool subtractHeadstart);
  void EnableScoreBooster(bool subtractScoreBooster);
  void EnableSnapshot();
  void DisableSnapshot();

  // ---- input, from the HUD ----
  void UpdateHorizontalInputNormalized(float input);
  void UpdateHorizontalInput(float input);
  void UpdateRailHorizontalInputNormalized(float input);
  void UpdateRailHorizontalInput(float input);
  void MovePlayerUp();
  void MovePlayerDown();
  void PerformManual();
  void PerformGrabTrick(Player::TrickDirection trick);
  void CancelGrab();
  void Stumble();
  void Land();

  // ---- RunContext ----
  bool IsPaused() const override { return isPaused; }
  float GameTimeScale() const override { return gameTimeScale; }
  float& LastPowerupZ() override { return lastPowerupZ; }
  float& LastDailyChallengeZ() override { return lastDailyChallengeZ; }
  CourseSkater* MainSkater() override { return player.Get(); }
  Node* CameraPivot() override { return cameraPivot.Get(); }
  DailyChallengeItemType CurrentDailyItemType() const override;

  EnvironmentController* Course() const { return environmentController.Get(); }
  /// The skater crashed for good and the revive offer ran out unused: the run is over.
  bool IsOver() const;
  /// The rivals still in the scene, in list order.
  std::vector<RivalSkater*> Rivals() const;

  void OnDestroy() override;
  void VisitRefs(RefVisitor& visitor) override;

 private:
  void OnSceneShouldMove(const Vec3& amount);
  void OnPlayerRecovered();
  void OnTileCreated(EnvironmentTile& tile);
  /// Rivals further along than the rival module's cpuCounterDist.
  int RivalsAhead() const;
  /// One rival per marker of the tile, at a random point of each, while fewer than maxCPUCount
  /// are ahead.
  void PlaceRivals(const EnvironmentTile& tile);
  /// A rival made from the rival template under this node, set up and placed; false (with a log
  /// line) when the template is missing or is not a rival.
  bool SpawnRival(const Vec3& position);
  void DropPassedCheckpoints();
  /// A rival without a checkpoint takes the last one behind it on the tile it rides.
  void AssignCheckpoint(RivalSkater& rival, float rivalZ);
  void ResetSpawnMarks();
  void RefillRunTimers();
  void DestroyRivals();
  void SetPlaybackSpeed(float speed);
  void Unsubscribe();

  // Frame work.
  void UpdateSlowMotion(float frameTime, const Player& skater);
  void CountDownToRevive(float seconds, const Player& skater);
  void CountDownToRecovery(float seconds, Player& skater);

  // Fixed-step work.
  void StepRivals(float stepTime, const Player& skater);
  void PlayCameraIntro(float dt, const Player& skater);
  void FollowSkater(float dt, const Player& skater);
  void TrackFloor(float dt, Player& skater);
  void PlayHeadstartFade(float dt, Player& skater);
  /// Under the full cover: the course starts again from the revive tile, the skater at the
  /// headstart position, the camera with it.
  void PlaceHeadstart(Player& skater);
  void TurnCamera(float dt, const Player& skater);
  FadeCover* Cover() const;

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

/// Registers the GameplayController and FadeCover readers. The controller's entry names its
/// scene references by node path from the scene root ("player", "environmentController",
/// "cameraPivot", "cameraPivot2", "gameplayCamera", "snapshotCamera", "snapshotPivot",
/// "headstartBackground") and its scene data ("ends", "initialCameraPosition",
/// "initialCameraAngle"); a FadeCover has a "color".
void RegisterGameplayComponents(ComponentRegistry& registry);

}  // namespace gv
