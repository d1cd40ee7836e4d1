#include "run/control/GameplayController.h"

#include <cmath>
#include <utility>

#include "audio/SoundPlayer.h"
#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/random/Random.h"
#include "core/templates/ComponentRegistry.h"
#include "core/time/Time.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "run/control/FadeCover.h"
#include "run/control/RunReport.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

const ConstantsController& Constants() { return ConstantsController::Shared(); }

/// Takes one pre-run powerup from the saved stock in one batched save; an empty stock (a caller
/// that did not check it) stays at 0 rather than going negative.
void ConsumeFromStock(IntValue& stock, const char* what) {
  if (stock.Value() <= 0) {
    DevLog::Error(std::string("using a ") + what, "none in stock; the stock stays at 0");
    return;
  }
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&stock] { stock.SetValue(stock.Value() - 1); });
}

// Time slows toward this while the skater rises over a rail.
constexpr float kSlowMotionScale = 0.3f;
// With reduced motion the slow motion over a rail ends after this long (seconds of frame time):
// a hint that a rail is under the skater, without the long drawn-out glide.
constexpr float kReducedSlowMotionLength = 0.25f;
// The headstart cover fades in and out at this rate per second (2 s each way).
constexpr float kFadeRate = 0.5f;
const Vec3 kCoverOffset{0.0f, 0.2f, 0.0f};

// Salts of the seeds a run derives from its own: its course's, the next run's, the ride's after
// the lay and the start's. The course's differs from the seed itself, so that the run's stream
// and the menus' (seeded from the engine's seed, which is also the first run's) never coincide.
constexpr uint64_t kCourseSalt = 0;
constexpr uint64_t kNextRunSalt = 1;
constexpr uint64_t kRideSalt = 2;
constexpr uint64_t kStartSalt = 3;

}  // namespace

GameplayController* GameplayController::Shared() { return SharedSlot<GameplayController>::Get(); }

GameplayController::~GameplayController() {
  SharedSlot<GameplayController>::Uninstall(this);
  RunContext::Uninstall(this);
}

void GameplayController::OnDestroy() {
  Unsubscribe();
  SharedSlot<GameplayController>::Uninstall(this);
  RunContext::Uninstall(this);
}

DailyChallengeItemType GameplayController::CurrentDailyItemType() const {
  return RunReport::Shared().CurrentDailyItemType();
}

// ---- lifecycle ----

void GameplayController::Setup() {
  SharedSlot<GameplayController>::Install(this);
  RunContext::Install(this);
  Unsubscribe();
  if (Player* skater = player.Get()) {
    subscriptions_.skater = CompRef<Player>(skater);
    subscriptions_.sceneShouldMove =
        skater->SceneShouldMove.Subscribe([this](Vec3 amount) { OnSceneShouldMove(amount); });
    // A shield that absorbs a crash is a free revive: the run's own doing, not an input.
    subscriptions_.shieldUsed = skater->PlayerShieldUsed.Subscribe([this] { Revive(); });
    subscriptions_.recovered = skater->PlayerRecovered.Subscribe([this] { OnPlayerRecovered(); });
    skater->Setup();
  } else {
    DevLog::Error(GetNode().Name(), "GameplayController has no skater (player); the run cannot start");
  }
  rivalSpawner_.SetupRivals();
  if (EnvironmentController* course = Course()) {
    subscriptions_.course = CompRef<EnvironmentController>(course);
    subscriptions_.tileCreated = course->TileCreated.Subscribe(
        [this](EnvironmentTile& tile) { rivalSpawner_.OnTileCreated(tile, GetNode()); });
    BeginCourse();
    course->LoadWorld();
  } else {
    DevLog::Error(GetNode().Name(), "GameplayController has no course (environmentController)");
  }
  DisableSnapshot();
  ResetSpawnMarks();
}

void GameplayController::Unsubscribe() {
  if (Player* skater = subscriptions_.skater.Get()) {
    skater->SceneShouldMove.Unsubscribe(subscriptions_.sceneShouldMove);
    skater->PlayerShieldUsed.Unsubscribe(subscriptions_.shieldUsed);
    skater->PlayerRecovered.Unsubscribe(subscriptions_.recovered);
  }
  if (EnvironmentController* course = subscriptions_.course.Get()) {
    course->TileCreated.Unsubscribe(subscriptions_.tileCreated);
  }
  subscriptions_ = Subscriptions{};
}

// ---- inputs and seeds ----

void GameplayController::TakeInput(const RunInput& input) {
  if (inputSource_ != nullptr) return;
  Receive(input);
}

void GameplayController::Receive(const RunInput& input) {
  if (!IsRunFlowInput(input.kind)) {
    waitingInputs_.push_back(input);
    return;
  }
  recorder_.InputTaken(ticks_, input);
  Act(input);
}

void GameplayController::SetReducedMotion(bool reduced) {
  if (reduced == requestedReducedMotion_) return;
  requestedReducedMotion_ = reduced;
  TakeInput({.kind = RunInputKind::ReducedMotion, .flag = reduced});
}

void GameplayController::BeginTick(bool fixedStep) {
  const uint32_t tick = ticks_;
  recorder_.TickBegins(fixedStep);
  if (inputSource_ != nullptr) {
    for (const RunInput& input : inputSource_->InputsBefore(tick)) Receive(input);
  }
  // An input that reaches the run while these act waits for the next tick.
  std::swap(actingInputs_, waitingInputs_);
  for (const RunInput& input : actingInputs_) {
    recorder_.InputTaken(tick, input);
    Act(input);
  }
  actingInputs_.clear();
  ++ticks_;
}

void GameplayController::Act(const RunInput& input) {
  switch (input.kind) {
    case RunInputKind::StartGame: Start(); break;
    case RunInputKind::PauseGame: Pause(); break;
    case RunInputKind::ResumeGame: Resume(); break;
    case RunInputKind::ReviveGame: Revive(); break;
    // A played-back run took its headstart and score booster from the stock the first time.
    case RunInputKind::EnableHeadstart: GrantHeadstart(input.flag && inputSource_ == nullptr); break;
    case RunInputKind::EnableScoreBooster: GrantScoreBooster(input.flag && inputSource_ == nullptr); break;
    case RunInputKind::HoldReviveCountdown: pauseReviveTimer = input.flag; break;
    case RunInputKind::SetGameReviveTimer: gameReviveTimer = input.number; break;
    case RunInputKind::SteerNormalized:
      Steer(Clamp(input.number, -1.0f, 1.0f) * Constants().player.maxSteeringMagnitude);
      break;
    case RunInputKind::Steer: Steer(input.number * Constants().player.steeringInputFactor); break;
    case RunInputKind::SteerRailNormalized:
      SteerRail(Clamp(input.number, -1.0f, 1.0f) * Constants().player.maxSteeringMagnitude);
      break;
    case RunInputKind::SteerRail: SteerRail(input.number * Constants().player.steeringInputFactor); break;
    case RunInputKind::Jump:
      if (Player* skater = player.Get()) skater->Jump();
      break;
    case RunInputKind::Drop: Drop(); break;
    case RunInputKind::Manual:
      if (Player* skater = player.Get()) skater->PerformManual();
      break;
    case RunInputKind::Grab:
      // Every direction performs a random grab.
      if (Player* skater = player.Get()) skater->PerformRandomGrabTrick();
      break;
    case RunInputKind::CancelGrab:
      if (Player* skater = player.Get()) skater->CancelGrab();
      break;
    case RunInputKind::ReducedMotion: reducedMotion_ = input.flag; break;
  }
}

void GameplayController::BeginCourse() {
  if (nextRunSeed_) {
    runSeed_ = *nextRunSeed_;
  } else {
    runSeed_ = courseLaid_ ? Random::DeriveSeed(runSeed_, kNextRunSalt) : Engine::Current().Seed();
  }
  nextRunSeed_.reset();
  courseLaid_ = true;
  Random::Shared().Reseed(Random::DeriveSeed(runSeed_, kCourseSalt));
  // The first tiles' powerups and food are spaced from fresh marks, and the rivals' looks drawn
  // afresh, not from where the run before left them.
  ResetSpawnMarks();
  PlayerAnimations::ForgetRandomPicks();
  ticks_ = 0;
  waitingInputs_.clear();
  recorder_.CourseLaid(runSeed_);
  // The recording starts from the player's motion setting (a playback's own follows at once).
  waitingInputs_.push_back({.kind = RunInputKind::ReducedMotion, .flag = requestedReducedMotion_});
}

void GameplayController::SeedRide() { Random::Shared().Reseed(Random::DeriveSeed(runSeed_, kRideSalt)); }

// ---- the run flow ----

void GameplayController::Start() {
  Random::Shared().Reseed(Random::DeriveSeed(runSeed_, kStartSalt));
  if (Player* skater = player.Get()) skater->StartRunning();
  RefillRunTimers();
  shouldUseHeadstartFade = false;
  isHeadstartAvailable = isScoreBoosterAvailable = true;
  pregamePowerupsTimer = Constants().player.pregamePowerupsTime;
  cameraRig_.RestartIntro();
}

void GameplayController::Pause() {
  isPaused = true;
  SetPlaybackSpeed(0.0f);
  SoundPlayer::Shared().SetListenerPaused(true);
}

void GameplayController::Resume() {
  isPaused = false;
  SetPlaybackSpeed(1.0f);
  SoundPlayer::Shared().SetListenerPaused(false);
}

void GameplayController::Revive() {
  if (Player* skater = player.Get()) skater->Revive();
  rivalSpawner_.DestroyRivals();
  if (EnvironmentController* course = Course()) course->ReviveSetup();
  RefillRunTimers();
  ResetSpawnMarks();
}

void GameplayController::ResetGame() {
  BeginCourse();
  rivalSpawner_.DestroyRivals();
  if (Player* skater = player.Get()) skater->ResetSetup();
  if (EnvironmentController* course = Course()) course->ResetSetup();
  Resume();
  GameDidReset.Raise();
  cameraRig_.RestartIntro();
  ResetSpawnMarks();
  SeedRide();
}

void GameplayController::RestartGame() {
  ResetGame();
  StartGame();
}

bool GameplayController::IsOver() const {
  const Player* skater = player.Get();
  return skater != nullptr && skater->HasLost() && shouldCountDownGameEndTimer && gameReviveTimer <= 0.0f;
}

void GameplayController::RefillRunTimers() {
  gameReviveTimer = Constants().player.gameReviveTime;
  gameEndTimer = Constants().player.gameEndDelay;
  shouldCountDownGameEndTimer = false;
}

void GameplayController::ResetSpawnMarks() {
  lastDailyChallengeZ = 0.0f;
  lastPowerupZ = -0.25f * Constants().gamePowerups.inGamePowerupSpacing;
}

void GameplayController::SetPlaybackSpeed(float speed) {
  if (Player* skater = player.Get()) skater->animations.SetPlaybackSpeed(speed);
  rivalSpawner_.SetPlaybackSpeed(speed);
}

void GameplayController::CountDownToRevive(float seconds, const Player& skater) {
  if (!skater.HasLost() || skater.points.energyFill > 0.0f) return;
  gameEndTimer = std::fmax(gameEndTimer - seconds, -1.0f);
  if (gameEndTimer <= 0.0f && !shouldCountDownGameEndTimer) {
    shouldCountDownGameEndTimer = true;
    pauseReviveTimer = false;
    ReviveShouldOpen.Raise();
  }
  if (shouldCountDownGameEndTimer && !pauseReviveTimer) {
    gameReviveTimer = std::fmax(gameReviveTimer - seconds, -1.0f);
  }
}

void GameplayController::CountDownToRecovery(float seconds, Player& skater) {
  if (!skater.HasLost()) {
    recoverTimer = Constants().player.fallRecoverDelay;
    return;
  }
  if (skater.points.energyFill <= 0.0f) return;
  recoverTimer = std::fmax(recoverTimer - seconds, -1.0f);
  if (recoverTimer <= 0.0f) skater.Recover();
}

// ---- the pre-run offers and the headstart fade ----

void GameplayController::GrantHeadstart(bool subtractHeadstart) {
  if (subtractHeadstart) ConsumeFromStock(GameData::Shared()->Headstarts, "headstart");
  if (Player* skater = player.Get()) skater->points.EnablePregameHeadstart();
  isHeadstartAvailable = false;
  shouldUseHeadstartFade = true;
}

void GameplayController::GrantScoreBooster(bool subtractScoreBooster) {
  if (subtractScoreBooster) ConsumeFromStock(GameData::Shared()->ScoreBoosters, "score booster");
  if (Player* skater = player.Get()) skater->points.EnablePregameScoreBooster();
  isScoreBoosterAvailable = false;
}

void GameplayController::CountDownPregameOffers(float seconds) {
  pregamePowerupsTimer = std::fmax(pregamePowerupsTimer - seconds, -1.0f);
  if (pregamePowerupsTimer <= 0.0f) isHeadstartAvailable = isScoreBoosterAvailable = false;
}

FadeCover* GameplayController::Cover() const {
  Node* node = headstartBackground.Get();
  return node != nullptr ? node->GetComponent<FadeCover>() : nullptr;
}

void GameplayController::PlayHeadstartFade(float dt, Player& skater) {
  Node* node = headstartBackground.Get();
  FadeCover* cover = Cover();
  float alpha = cover != nullptr ? cover->color.a : 0.0f;
  if (shouldUseHeadstartFade) {
    if (node != nullptr) node->SetActive(true);
    // Without a cover nothing hides the rebuild, so it happens at once.
    alpha = cover != nullptr ? MoveTowards(alpha, 1.0f, kFadeRate * dt) : 1.0f;
    if (alpha >= 0.999f) PlaceHeadstart(skater);
  } else {
    alpha = MoveTowards(alpha, 0.0f, kFadeRate * dt);
    if (alpha <= 0.001f && node != nullptr) node->SetActive(false);
  }
  if (cover != nullptr) cover->color.a = alpha;
  // The cover stays in front of the skater.
  if (node != nullptr) node->SetWorldPosition(skater.Position() + kCoverOffset);
}

void GameplayController::PlaceHeadstart(Player& skater) {
  if (EnvironmentController* course = Course()) course->PlaceHeadstartSetup();
  skater.ResetPosition(Constants().player.headstartPosition);
  shouldUseHeadstartFade = false;
  cameraRig_.JumpToSkater(skater);
}

// ---- slow motion ----

void GameplayController::UpdateSlowMotion(float frameTime, const Player& skater) {
  const SkaterMover& motion = skater.mover;
  const bool risingOverRail = !motion.HasLost() && !skater.Grounded() &&
                              motion.Velocity().y > Constants().player.dropForce &&
                              !motion.DidJumpFromQuarterpipe() && motion.IsFloatingOverRail();
  slowMotionSeconds_ = risingOverRail ? slowMotionSeconds_ + frameTime : 0.0f;
  const bool cutShort = reducedMotion_ && slowMotionSeconds_ > kReducedSlowMotionLength;
  if (risingOverRail && !cutShort) {
    gameTimeScale = MoveTowardByFactor(gameTimeScale, kSlowMotionScale, Clamp01(8.0f * frameTime));
  } else {
    gameTimeScale = 1.0f;
  }
}

// ---- the skater's input ----

// Steering is taken only on the ground.
void GameplayController::Steer(float amount) {
  Player* skater = player.Get();
  if (skater == nullptr || !skater->Grounded()) return;
  const float most = Constants().player.maxSteeringMagnitude;
  skater->SetSteeringAmount(Clamp(amount, -most, most));
}

// The sideways speed of a jump off a rail is taken at any time.
void GameplayController::SteerRail(float amount) {
  if (Player* skater = player.Get()) {
    const float most = Constants().player.maxSteeringMagnitude;
    skater->mover.SetRailJumpXFactor(Clamp(amount, -most, most));
  }
}

void GameplayController::Drop() {
  Player* skater = player.Get();
  if (skater == nullptr || skater->points.isWallRide || skater->Grounded()) return;
  skater->mover.SetVerticalSpeed(Constants().player.dropForce);
}

void GameplayController::Stumble() {
  if (Player* skater = player.Get()) skater->Stumble();
}

void GameplayController::Land() {
  if (Player* skater = player.Get()) skater->Land();
}

// ---- events ----

void GameplayController::OnSceneShouldMove(const Vec3& amount) {
  if (EnvironmentController* course = Course()) course->MoveTiles(amount);
  // The marks are in course coordinates: they move back with the course, never forward.
  const float back = std::fmin(amount.z, 0.0f);
  lastPowerupZ += back;
  lastDailyChallengeZ += back;
  rivalSpawner_.MoveWithScene(amount);
}

void GameplayController::OnPlayerRecovered() {
  rivalSpawner_.DestroyRivals();
  if (EnvironmentController* course = Course()) course->ReviveSetup();
}

// ---- every frame ----

void GameplayController::UpdateFrame() {
  BeginTick(false);
  if (isPaused) return;
  Player* skater = player.Get();
  if (skater == nullptr) return;
  const float frameTime = Time::Shared().DeltaTime();
  // 1. Slow motion over rails.
  UpdateSlowMotion(frameTime, *skater);
  // 2. The run's timers count scaled time.
  const float scaled = frameTime * gameTimeScale;
  // 3. The pre-run offers expire.
  CountDownPregameOffers(scaled);
  // 4. After a final crash: the revive offer and its countdown.
  CountDownToRevive(scaled, *skater);
  // 5. A crash with energy left: the skater gets up after a delay.
  CountDownToRecovery(scaled, *skater);
}

// ---- every fixed step ----

void GameplayController::FixedUpdateFrame() {
  BeginTick(true);
  if (isPaused) return;
  Player* skater = player.Get();
  if (skater == nullptr) return;
  const float stepTime = Time::Shared().FixedDeltaTime();
  // 1. The run's step is slowed in slow motion; the rivals keep their own pace.
  const float dt = stepTime * gameTimeScale;
  rivalSpawner_.FixedUpdateFrame(stepTime, skater->IsRunning(), Course());
  // 2. The skater.
  skater->FixedUpdateFrame(dt);
  // 3. The camera behind it.
  cameraRig_.FollowSkater(dt, *skater);
  // 4. The headstart fade and its cover in front of the skater.
  PlayHeadstartFade(dt, *skater);
  // 5. The view turns with the sideways speed while the run goes on.
  if (!skater->HasLost()) cameraRig_.TurnWithSkater(dt, *skater, reducedMotion_);
}

const FieldTable<GameplayController>& GameplayController::Fields() {
  static const FieldTable<GameplayController> table{
      Field("player", &GameplayController::player),
      Field("environmentController", &GameplayController::environmentController),
      Field("headstartBackground", &GameplayController::headstartBackground),
      Field(&GameplayController::cameraRig_, CameraRig::Fields()),
  };
  return table;
}

void GameplayController::VisitRefs(RefVisitor& visitor) {
  ComponentOf<GameplayController>::VisitRefs(visitor);
  rivalSpawner_.VisitRefs(visitor);
}

void RegisterGameplayComponents(ComponentRegistry& registry) {
  registry.Register<GameplayController>();
  registry.Register<FadeCover>();
}

}  // namespace gv
