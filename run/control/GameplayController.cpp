#include "run/control/GameplayController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundPlayer.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "core/time/Time.h"
#include "course/tiles/CPUCheckpoint.h"
#include "course/tiles/CPUMarker.h"
#include "course/tiles/EnvironmentTile.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "run/control/FadeCover.h"
#include "run/control/RivalSkater.h"
#include "run/control/RunReport.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

const ConstantsController& Constants() { return ConstantsController::Shared(); }

/// Takes one pre-run powerup from the saved stock in one batched save; an empty stock (a caller
/// that did not check it) stays at 0 rather than going negative.
void ConsumeFromStock(IntValue& stock, const char* what) {
  if (stock.Value() <= 0) {
    DevLog::Write(std::string("No ") + what + " in stock to use; the stock stays at 0");
    return;
  }
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&stock] { stock.SetValue(stock.Value() - 1); });
}

// Time slows toward this while the skater rises over a rail.
constexpr float kSlowMotionScale = 0.3f;
// The camera intro holds its offset this long after the start, then blends it away over as long.
constexpr float kIntroHold = 2.0f;
constexpr float kIntroBlendRate = 0.5f;
// The headstart cover fades in and out at this rate per second (2 s each way).
constexpr float kFadeRate = 0.5f;
const Vec3 kCoverOffset{0.0f, 0.2f, 0.0f};
// A new rival is put this far above its marker's point and drops onto the course.
const Vec3 kRivalDropHeight{0.0f, 0.2f, 0.0f};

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

bool GameplayController::IsOver() const {
  const Player* skater = player.Get();
  return skater != nullptr && skater->HasLost() && shouldCountDownGameEndTimer && gameReviveTimer <= 0.0f;
}

std::vector<RivalSkater*> GameplayController::Rivals() const {
  std::vector<RivalSkater*> rivals;
  for (const NodeRef& node : cpuPlayers) {
    if (const Node* n = node.Get()) {
      if (auto* rival = n->GetComponent<RivalSkater>()) rivals.push_back(rival);
    }
  }
  return rivals;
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
    subscriptions_.shieldUsed = skater->PlayerShieldUsed.Subscribe([this] { ReviveGame(); });
    subscriptions_.recovered = skater->PlayerRecovered.Subscribe([this] { OnPlayerRecovered(); });
    skater->Setup();
  } else {
    DevLog::Error(GetNode().Name(), "GameplayController has no skater (player); the run cannot start");
  }
  for (RivalSkater* rival : Rivals()) rival->Setup();
  if (EnvironmentController* course = Course()) {
    subscriptions_.course = CompRef<EnvironmentController>(course);
    subscriptions_.tileCreated =
        course->TileCreated.Subscribe([this](EnvironmentTile& tile) { OnTileCreated(tile); });
    course->LoadWorld();
  } else {
    DevLog::Error(GetNode().Name(), "GameplayController has no course (environmentController)");
  }
  DisableSnapshot();
  ResetSpawnMarks();
}

void GameplayController::ResetSpawnMarks() {
  lastDailyChallengeZ = 0.0f;
  lastPowerupZ = -0.25f * Constants().gamePowerups.inGamePowerupSpacing;
}

void GameplayController::RefillRunTimers() {
  gameReviveTimer = Constants().player.gameReviveTime;
  gameEndTimer = Constants().player.gameEndDelay;
  shouldCountDownGameEndTimer = false;
}

void GameplayController::DestroyRivals() {
  for (const NodeRef& node : cpuPlayers) {
    if (Node* n = node.Get()) n->GetScene().Destroy(*n);
  }
  cpuPlayers.clear();
}

void GameplayController::SetPlaybackSpeed(float speed) {
  if (Player* skater = player.Get()) skater->animations.SetPlaybackSpeed(speed);
  for (RivalSkater* rival : Rivals()) rival->SetAnimationPlaybackSpeed(speed);
}

// ---- the run ----

void GameplayController::StartGame() {
  if (Player* skater = player.Get()) skater->StartRunning();
  RefillRunTimers();
  shouldUseHeadstartFade = false;
  isHeadstartAvailable = isScoreBoosterAvailable = true;
  pregamePowerupsTimer = Constants().player.pregamePowerupsTime;
  startDelay = 0.0f;
}

void GameplayController::PauseGame() {
  isPaused = true;
  SetPlaybackSpeed(0.0f);
  SoundPlayer::Shared().SetListenerPaused(true);
}

void GameplayController::ResumeGame() {
  isPaused = false;
  SetPlaybackSpeed(1.0f);
  SoundPlayer::Shared().SetListenerPaused(false);
}

void GameplayController::ReviveGame() {
  if (Player* skater = player.Get()) skater->Revive();
  DestroyRivals();
  if (EnvironmentController* course = Course()) course->ReviveSetup();
  RefillRunTimers();
  ResetSpawnMarks();
}

void GameplayController::ResetGame() {
  DestroyRivals();
  if (Player* skater = player.Get()) skater->ResetSetup();
  if (EnvironmentController* course = Course()) course->ResetSetup();
  ResumeGame();
  GameDidReset.Raise();
  startDelay = 0.0f;
  ResetSpawnMarks();
}

void GameplayController::RestartGame() {
  ResetGame();
  StartGame();
}

void GameplayController::EnableHeadstart(bool subtractHeadstart) {
  if (subtractHeadstart) ConsumeFromStock(GameData::Shared()->Headstarts, "headstart");
  if (Player* skater = player.Get()) skater->points.EnablePregameHeadstart();
  isHeadstartAvailable = false;
  shouldUseHeadstartFade = true;
}

void GameplayController::EnableScoreBooster(bool subtractScoreBooster) {
  if (subtractScoreBooster) ConsumeFromStock(GameData::Shared()->ScoreBoosters, "score booster");
  if (Player* skater = player.Get()) skater->points.EnablePregameScoreBooster();
  isScoreBoosterAvailable = false;
}

void GameplayController::EnableSnapshot() {
  if (Node* camera = snapshotCamera.Get()) camera->SetActive(true);
  if (Node* camera = gameplayCamera.Get()) camera->SetActive(false);
}

void GameplayController::DisableSnapshot() {
  if (Node* camera = snapshotCamera.Get()) camera->SetActive(false);
  if (Node* camera = gameplayCamera.Get()) camera->SetActive(true);
}

// ---- input ----

void GameplayController::UpdateHorizontalInputNormalized(float input) {
  Player* skater = player.Get();
  if (skater == nullptr || !skater->Grounded()) return;
  skater->SetSteeringAmount(Clamp(input, -1.0f, 1.0f) * Constants().player.maxSteeringMagnitude);
}

void GameplayController::UpdateHorizontalInput(float input) {
  Player* skater = player.Get();
  if (skater == nullptr || !skater->Grounded()) return;
  const PlayerDataModule& tuning = Constants().player;
  skater->SetSteeringAmount(
      Clamp(input * tuning.steeringInputFactor, -tuning.maxSteeringMagnitude, tuning.maxSteeringMagnitude));
}

void GameplayController::UpdateRailHorizontalInputNormalized(float input) {
  if (Player* skater = player.Get()) {
    skater->mover.SetRailJumpXFactor(Clamp(input, -1.0f, 1.0f) * Constants().player.maxSteeringMagnitude);
  }
}

void GameplayController::UpdateRailHorizontalInput(float input) {
  if (Player* skater = player.Get()) {
    const PlayerDataModule& tuning = Constants().player;
    skater->mover.SetRailJumpXFactor(
        Clamp(input * tuning.steeringInputFactor, -tuning.maxSteeringMagnitude, tuning.maxSteeringMagnitude));
  }
}

void GameplayController::MovePlayerUp() {
  if (Player* skater = player.Get()) skater->Jump();
}

void GameplayController::MovePlayerDown() {
  Player* skater = player.Get();
  if (skater == nullptr || skater->points.isWallRide || skater->Grounded()) return;
  skater->mover.SetVerticalSpeed(Constants().player.dropForce);
}

void GameplayController::PerformManual() {
  if (Player* skater = player.Get()) skater->PerformManual();
}

void GameplayController::PerformGrabTrick(Player::TrickDirection) {
  if (Player* skater = player.Get()) skater->PerformRandomGrabTrick();
}

void GameplayController::CancelGrab() {
  if (Player* skater = player.Get()) skater->CancelGrab();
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
  for (RivalSkater* rival : Rivals()) rival->MoveWithScene(amount);
}

void GameplayController::OnTileCreated(EnvironmentTile& tile) {
  for (const CompRef<CPUCheckpoint>& checkpoint : tile.cpuCheckpoints) {
    if (checkpoint) cpuCheckpoints.push_back(checkpoint);
  }
  PlaceRivals(tile);
}

int GameplayController::RivalsAhead() const {
  const auto counterDistance = static_cast<float>(Constants().cpuPlayer.cpuCounterDist);
  int ahead = 0;
  for (const RivalSkater* rival : Rivals()) {
    if (rival->ReferenceZ() > counterDistance) ++ahead;
  }
  return ahead;
}

void GameplayController::PlaceRivals(const EnvironmentTile& tile) {
  const CPUPlayerDataModule& tuning = Constants().cpuPlayer;
  int ahead = RivalsAhead();
  for (const CompRef<CPUMarker>& ref : tile.cpuMarkers) {
    if (ahead >= tuning.maxCPUCount) return;
    const CPUMarker* marker = ref.Get();
    if (marker == nullptr) continue;
    if (marker->potentialPoints.empty()) {
      DevLog::Error(marker->GetNode().Name(), "Error: a rival marker without potentialPoints is skipped");
      continue;
    }
    const Vec3 point = marker->potentialPoints[static_cast<size_t>(
        Random::Shared().Range(static_cast<int>(marker->potentialPoints.size())))];
    if (!SpawnRival(point + marker->GetNode().WorldPosition() + kRivalDropHeight)) return;
    ++ahead;
  }
}

bool GameplayController::SpawnRival(const Vec3& position) {
  const Node* prefab = Constants().cpuPlayer.prefab.Get();
  if (prefab == nullptr) {
    DevLog::Write("GameplayController: the rival module has no prefab; no rival is placed");
    return false;
  }
  Node& node = GetNode().GetScene().Instantiate(*prefab, &GetNode());
  auto* rival = node.GetComponent<RivalSkater>();
  if (rival == nullptr) {
    DevLog::Error(node.Name(), "the rival prefab has no rival component; no rival is placed");
    node.GetScene().Destroy(node);
    return false;
  }
  rival->Setup();
  rival->SetVerticalSpeed(1.0f);
  node.SetWorldPosition(position);
  cpuPlayers.emplace_back(&node);
  return true;
}

void GameplayController::OnPlayerRecovered() {
  DestroyRivals();
  if (EnvironmentController* course = Course()) course->ReviveSetup();
}

// ---- every frame ----

void GameplayController::UpdateFrame() {
  if (isPaused) return;
  Player* skater = player.Get();
  if (skater == nullptr) return;
  const float frameTime = Time::Shared().DeltaTime();
  // 1. Slow motion over rails.
  UpdateSlowMotion(frameTime, *skater);
  // 2. The run's timers count scaled time.
  const float scaled = frameTime * gameTimeScale;
  // 3. The pre-run offers expire.
  pregamePowerupsTimer = std::fmax(pregamePowerupsTimer - scaled, -1.0f);
  if (pregamePowerupsTimer <= 0.0f) isHeadstartAvailable = isScoreBoosterAvailable = false;
  // 4. After a final crash: the revive offer and its countdown.
  CountDownToRevive(scaled, *skater);
  // 5. A crash with energy left: the skater gets up after a delay.
  CountDownToRecovery(scaled, *skater);
}

void GameplayController::UpdateSlowMotion(float frameTime, const Player& skater) {
  const SkaterMover& motion = skater.mover;
  const bool risingOverRail = !motion.HasLost() && !skater.Grounded() &&
                              motion.Velocity().y > Constants().player.dropForce &&
                              !motion.DidJumpFromQuarterpipe() && motion.IsFloatingOverRail();
  if (risingOverRail) {
    gameTimeScale = MoveTowardByFactor(gameTimeScale, kSlowMotionScale, Clamp01(8.0f * frameTime));
  } else {
    gameTimeScale = 1.0f;
  }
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

// ---- every fixed step ----

void GameplayController::FixedUpdateFrame() {
  if (isPaused) return;
  Player* skater = player.Get();
  if (skater == nullptr) return;
  const float stepTime = Time::Shared().FixedDeltaTime();
  // 1. The run's step is slowed in slow motion.
  const float dt = stepTime * gameTimeScale;
  // 2. Checkpoints that were removed or fell behind go; rivals keep their own pace.
  DropPassedCheckpoints();
  StepRivals(stepTime, *skater);
  // 3. The skater.
  skater->FixedUpdateFrame(dt);
  // 4. The camera rig.
  PlayCameraIntro(dt, *skater);
  FollowSkater(dt, *skater);
  TrackFloor(dt, *skater);
  // 5. The headstart fade and its cover in front of the skater.
  PlayHeadstartFade(dt, *skater);
  if (Node* cover = headstartBackground.Get()) cover->SetWorldPosition(skater->Position() + kCoverOffset);
  // 6. The view turns with the sideways speed while the run goes on.
  if (!skater->HasLost()) TurnCamera(dt, *skater);
}

void GameplayController::StepRivals(float stepTime, const Player& skater) {
  const float minZ = Constants().environment.minZ;
  const float startZ = Constants().cpuPlayer.moveStartDistanceZ;
  for (size_t i = 0; i < cpuPlayers.size();) {
    Node* node = cpuPlayers[i].Get();
    RivalSkater* rival = node != nullptr ? node->GetComponent<RivalSkater>() : nullptr;
    if (rival == nullptr) {
      cpuPlayers.erase(cpuPlayers.begin() + static_cast<long>(i));
      continue;
    }
    rival->FixedUpdateFrame(stepTime);
    if (!rival->HasCheckpoint()) AssignCheckpoint(*rival, node->WorldPosition().z);
    const float z = rival->ReferenceZ();
    if (z < minZ) {
      node->GetScene().Destroy(*node);
      cpuPlayers.erase(cpuPlayers.begin() + static_cast<long>(i));
      continue;
    }
    if (z < startZ && !rival->IsRunning() && skater.IsRunning()) rival->StartRunning();
    ++i;
  }
}

void GameplayController::DropPassedCheckpoints() {
  const float minZ = Constants().environment.minZ;
  for (size_t i = cpuCheckpoints.size(); i-- > 0;) {
    const CPUCheckpoint* checkpoint = cpuCheckpoints[i].Get();
    if (checkpoint == nullptr || checkpoint->GetNode().WorldPosition().z < minZ) {
      cpuCheckpoints.erase(cpuCheckpoints.begin() + static_cast<long>(i));
    }
  }
}

void GameplayController::AssignCheckpoint(RivalSkater& rival, float rivalZ) {
  const EnvironmentController* course = Course();
  if (course == nullptr || cpuCheckpoints.empty()) return;
  for (const CompRef<EnvironmentTile>& ref : course->activeTiles) {
    const EnvironmentTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const float tileZ = tile->GetNode().WorldPosition().z;
    if (!(tileZ < rivalZ && rivalZ < tileZ + tile->length)) continue;
    CPUCheckpoint* behind = nullptr;
    for (const CompRef<CPUCheckpoint>& checkpoint : cpuCheckpoints) {
      CPUCheckpoint* candidate = checkpoint.Get();
      if (candidate != nullptr && candidate->GetNode().WorldPosition().z < rivalZ) behind = candidate;
    }
    if (behind == nullptr) continue;
    if (behind->paths.empty()) {
      DevLog::Error(behind->GetNode().Name(), "rival checkpoint without paths; not followed");
      continue;
    }
    rival.FollowCheckpoint(*behind, Random::Shared().Range(static_cast<int>(behind->paths.size())));
  }
}

void GameplayController::PlayCameraIntro(float dt, const Player& skater) {
  if (skater.IsRunning()) startDelay += dt;
  Node* inner = cameraPivot2.Get();
  if (inner == nullptr) return;
  const float t = Clamp01((startDelay - kIntroHold) * kIntroBlendRate);
  inner->SetLocalPosition(initialCameraPosition * (1.0f - t));
  inner->SetLocalRotation(Slerp(Quat::Euler(initialCameraAngle), Quat::Identity(), t));
}

void GameplayController::FollowSkater(float dt, const Player& skater) {
  Node* pivot = cameraPivot.Get();
  if (pivot == nullptr) return;
  const Vec3 body = skater.Position();
  const float pivotY = pivot->WorldPosition().y;
  pivot->SetWorldPosition(
      {Clamp(body.x, -ends, ends), pivotY + (body.y - pivotY) * Clamp01(10.0f * dt), body.z});
}

void GameplayController::TrackFloor(float dt, Player& skater) {
  const Node* pivot = cameraPivot.Get();
  if (pivot == nullptr) return;
  SkaterMover& motion = skater.mover;
  const float y = skater.Position().y;
  const float step = dt * std::fabs(motion.Velocity().y);
  if (y > pivot->WorldPosition().y + Constants().scene.gameplayCameraFollowMarginY) motion.TrackFloorToward(y, step);
  if (y < motion.FloorY()) motion.TrackFloorToward(y, step);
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
}

void GameplayController::PlaceHeadstart(Player& skater) {
  if (EnvironmentController* course = Course()) course->PlaceHeadstartSetup();
  skater.ResetPosition(Constants().player.headstartPosition);
  shouldUseHeadstartFade = false;
  if (Node* pivot = cameraPivot.Get()) {
    const Vec3 body = skater.Position();
    pivot->SetWorldPosition({Clamp(body.x, -ends, ends), skater.mover.FloorY(), body.z});
  }
}

void GameplayController::TurnCamera(float dt, const Player& skater) {
  Node* pivot = cameraPivot.Get();
  if (pivot == nullptr) return;
  const float yaw = skater.mover.Velocity().x * Constants().scene.gameplayCameraTurnFactor;
  pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), Quat::Euler(0.0f, yaw, 0.0f), dt));
}

void GameplayController::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(player);
  visitor.Visit(cpuPlayers);
  visitor.Visit(cpuCheckpoints);
  visitor.Visit(environmentController);
  visitor.Visit(cameraPivot);
  visitor.Visit(cameraPivot2);
  visitor.Visit(gameplayCamera);
  visitor.Visit(snapshotCamera);
  visitor.Visit(snapshotPivot);
  visitor.Visit(headstartBackground);
}

void RegisterGameplayComponents(ComponentRegistry& registry) {
  registry.Register<GameplayController>([](const nlohmann::json& j, GameplayController& c, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "player", c.player);
    ctx.ReadComponentRef(j, "environmentController", c.environmentController);
    ctx.ReadNodeRef(j, "cameraPivot", c.cameraPivot);
    ctx.ReadNodeRef(j, "cameraPivot2", c.cameraPivot2);
    ctx.ReadNodeRef(j, "gameplayCamera", c.gameplayCamera);
    ctx.ReadNodeRef(j, "snapshotCamera", c.snapshotCamera);
    ctx.ReadNodeRef(j, "snapshotPivot", c.snapshotPivot);
    ctx.ReadNodeRef(j, "headstartBackground", c.headstartBackground);
    ctx.Read(j, "ends", c.ends);
    ctx.Read(j, "initialCameraPosition", c.initialCameraPosition);
    ctx.Read(j, "initialCameraAngle", c.initialCameraAngle);
  });
  registry.Register<FadeCover>([](const nlohmann::json& j, FadeCover& c, ReadContext& ctx) {
    ctx.Read(j, "color", c.color);
  });
}

}  // namespace gv
