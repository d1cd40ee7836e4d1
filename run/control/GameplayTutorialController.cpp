#include "run/control/GameplayTutorialController.h"

#include <cmath>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/templates/ComponentRegistry.h"
#include "core/time/Time.h"
#include "run/tuning/ConstantsController.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialErrorSensor.h"

namespace gv {

namespace {

// Where a fresh tutorial puts the skater: the middle of the course, just above the floor.
const Vec3 kTutorialStart{0.0f, 0.1f, 0.0f};
// The time scale eases by at most this much per second toward its target.
constexpr float kTimeScaleRate = 2.0f;

}  // namespace

GameplayTutorialController* GameplayTutorialController::Shared() {
  return SharedSlot<GameplayTutorialController>::Get();
}

GameplayTutorialController::~GameplayTutorialController() { SharedSlot<GameplayTutorialController>::Uninstall(this); }

void GameplayTutorialController::OnDestroy() {
  Unsubscribe();
  SharedSlot<GameplayTutorialController>::Uninstall(this);
}

void GameplayTutorialController::Unsubscribe() {
  if (Player* skater = subscriptions_.skater.Get()) skater->SceneShouldMove.Unsubscribe(subscriptions_.sceneShouldMove);
  subscriptions_ = Subscriptions{};
}

// ---- lifecycle ----

void GameplayTutorialController::Setup() {
  SharedSlot<GameplayTutorialController>::Install(this);
  Unsubscribe();
  TutorialEnvironmentController* course = environmentController.Get();
  if (course == nullptr) DevLog::Error(GetNode().Name(), "GameplayTutorialController has no course (environmentController)");
  if (Player* skater = player.Get()) {
    subscriptions_.skater = CompRef<Player>(skater);
    subscriptions_.sceneShouldMove = skater->SceneShouldMove.Subscribe([this](Vec3 amount) {
      if (TutorialEnvironmentController* tiles = environmentController.Get()) tiles->MoveTiles(amount);
    });
    skater->Setup();
    if (course != nullptr) course->SetSkater(skater);
  } else {
    DevLog::Error(GetNode().Name(), "GameplayTutorialController has no skater (player); the tutorial cannot run");
  }
  ResetTutorial();
}

void GameplayTutorialController::ResetTutorial() {
  tutorialState = TutorialState::Steer;
  Player* skater = player.Get();
  if (skater != nullptr) skater->ResetSetup();
  if (TutorialEnvironmentController* course = environmentController.Get()) course->ResetSetup();
  if (skater != nullptr) skater->SetPosition(kTutorialStart);
  ResumeTutorial();
  shouldRestartTutorialStep = false;
}

void GameplayTutorialController::StartState(TutorialState newState) {
  tutorialState = newState;
  if (Player* skater = player.Get()) skater->mover.SetVelocity(Vec3::Zero());
}

void GameplayTutorialController::NextStep() {
  if (TutorialEnvironmentController* course = environmentController.Get()) course->RearmTriggers();
  shouldRestartTutorialStep = true;
}

void GameplayTutorialController::PauseTutorial(bool abrupt) {
  isPaused = true;
  if (Player* skater = player.Get()) skater->animations.SetPlaybackSpeed(0.0f);
  if (abrupt) gameTimeScale = 0.0f;
}

void GameplayTutorialController::ResumeTutorial() {
  isPaused = false;
  if (Player* skater = player.Get()) skater->animations.SetPlaybackSpeed(1.0f);
}

// ---- putting the skater back ----

void GameplayTutorialController::ReviveTutorial() {
  const Player* skater = player.Get();
  if (skater == nullptr) return;
  PutSkaterBack(skater->Position(), kReviveDistance);
}

void GameplayTutorialController::ReviveTutorial(const Node& point) {
  const Vec3 p = point.WorldPosition();
  PutSkaterBack(p, -p.z);
}

void GameplayTutorialController::ReviveTutorial(const TutorialErrorSensor& errorSensor) {
  const Vec3 p = errorSensor.GetNode().WorldPosition() + errorSensor.resetOffset;
  PutSkaterBack(p, -p.z);
}

void GameplayTutorialController::PutSkaterBack(const Vec3& point, float courseShiftZ) {
  Player* skater = player.Get();
  if (skater == nullptr) return;
  // 1. A fresh skater that keeps the coins of the step.
  const int coins = skater->coins;
  skater->ResetSetup();
  skater->coins = coins;
  // 2. Onto the restart point across and up; along the course it stays at z = 0 ...
  skater->SetPosition({point.x, point.y, 0.0f});
  // 3. ... and the course moves instead.
  if (TutorialEnvironmentController* course = environmentController.Get()) {
    course->MoveTiles({0.0f, 0.0f, courseShiftZ});
    // 4. The markers between the new place and the old one take effect again.
    course->RearmTriggers();
  }
  // 5. The skater waits still, and the step starts over.
  skater->mover.SetVelocity(Vec3::Zero());
  shouldRestartTutorialStep = true;
}

// ---- every fixed step ----

void GameplayTutorialController::FixedUpdateFrame() {
  Player* skater = player.Get();
  if (skater == nullptr) return;
  const float h = Time::Shared().FixedDeltaTime();
  // 1. Time eases toward a stop while paused, back to full speed otherwise.
  gameTimeScale = MoveTowards(gameTimeScale, isPaused ? 0.0f : 1.0f, kTimeScaleRate * h);
  // 2. The skater's step.
  const float s = h * gameTimeScale;
  // 3. The tutorial never travels a distance, so nothing that grows with it does.
  skater->points.distanceTraveled = 0.0f;
  // 4. The skater.
  skater->FixedUpdateFrame(s);
  // 5 to 7. The camera.
  FollowWithCamera(s, *skater);
}

void GameplayTutorialController::FollowWithCamera(float s, Player& skater) {
  Node* rig = cameraPivot.Get();
  if (rig == nullptr) return;
  SkaterMover& motion = skater.mover;
  const Vec3 body = skater.Position();
  // The rig stays over the skater and eases its height to the tracked floor.
  const float rigY = rig->WorldPosition().y;
  rig->SetWorldPosition({body.x, rigY + Clamp(10.0f * s, 0.0f, 1.0f) * (motion.FloorY() - rigY), body.z});
  // The tracked floor follows a skater that rises above the camera, and one that falls below it.
  const std::vector<Node*>& children = rig->Children();
  const float step = s * std::fabs(motion.Velocity().y);
  if (!children.empty() && body.y > children.front()->WorldPosition().y) motion.TrackFloorToward(body.y, step);
  if (body.y < motion.FloorY()) motion.TrackFloorToward(body.y, step);
  // The view turns with the sideways speed while the skater is up.
  if (!skater.HasLost()) {
    const float yaw =
        reducedMotion_ ? 0.0f : motion.Velocity().x * ConstantsController::Shared().scene.gameplayCameraTurnFactor;
    rig->SetLocalRotation(Slerp(rig->LocalRotation(), Quat::Euler(0.0f, yaw, 0.0f), s));
  }
}

// ---- input ----

bool GameplayTutorialController::AcceptsSteering() const {
  const Player* skater = player.Get();
  return skater != nullptr && (skater->Grounded() || skater->points.HasDroneBoard());
}

void GameplayTutorialController::UpdateHorizontalInput(float input) {
  if (!AcceptsSteering()) return;
  const PlayerDataModule& tuning = ConstantsController::Shared().player;
  player->SetSteeringAmount(
      Clamp(input * tuning.steeringInputFactor, -tuning.maxSteeringMagnitude, tuning.maxSteeringMagnitude));
}

void GameplayTutorialController::UpdateHorizontalInputNormalized(float input) {
  if (!AcceptsSteering()) return;
  player->SetSteeringAmount(Clamp(input, -1.0f, 1.0f) * ConstantsController::Shared().player.maxSteeringMagnitude);
}

void GameplayTutorialController::MovePlayerUp() {
  if (Player* skater = player.Get()) skater->Jump();
}

void GameplayTutorialController::MovePlayerDown() {
  Player* skater = player.Get();
  if (skater == nullptr || skater->points.isWallRide || skater->Grounded()) return;
  skater->mover.SetVerticalSpeed(ConstantsController::Shared().player.dropForce);
}

void GameplayTutorialController::PerformKickTrick(Player::TrickDirection) {
  if (Player* skater = player.Get()) skater->PerformRandomKickTrick();
}

void GameplayTutorialController::PerformManual() {
  if (Player* skater = player.Get()) skater->PerformManual();
}

void GameplayTutorialController::PerformGrabTrick(Player::TrickDirection) {
  if (Player* skater = player.Get()) skater->PerformRandomGrabTrick();
}

void GameplayTutorialController::CancelGrab() {
  if (Player* skater = player.Get()) skater->CancelGrab();
}

void GameplayTutorialController::Stumble() {
  if (Player* skater = player.Get()) skater->Stumble();
}

void GameplayTutorialController::Land() {
  if (Player* skater = player.Get()) skater->Land();
}

const FieldTable<GameplayTutorialController>& GameplayTutorialController::Fields() {
  static const FieldTable<GameplayTutorialController> table{
      Field("player", &GameplayTutorialController::player),
      Field("environmentController", &GameplayTutorialController::environmentController),
      Field("cameraPivot", &GameplayTutorialController::cameraPivot),
  };
  return table;
}

void RegisterTutorialRunComponents(ComponentRegistry& registry) {
  registry.Register<GameplayTutorialController>();
  RegisterTutorialComponents(registry);
}

}  // namespace gv
