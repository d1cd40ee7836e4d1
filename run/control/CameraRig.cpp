#include "run/control/CameraRig.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// The intro holds its offset this long after the start, then blends it away over as long.
constexpr float kIntroHold = 2.0f;
constexpr float kIntroBlendRate = 0.5f;

const SceneDataModule& Tuning() { return ConstantsController::Shared().scene; }

}  // namespace

void CameraRig::FollowSkater(float dt, Player& skater) {
  PlayIntro(dt, skater);
  FollowPosition(dt, skater);
  TrackFloor(dt, skater);
}

void CameraRig::PlayIntro(float dt, const Player& skater) {
  if (skater.IsRunning()) startDelay += dt;
  Node* inner = nodes.cameraPivot2.Get();
  if (inner == nullptr) return;
  const float t = Clamp01((startDelay - kIntroHold) * kIntroBlendRate);
  inner->SetLocalPosition(settings.initialCameraPosition * (1.0f - t));
  inner->SetLocalRotation(Slerp(Quat::Euler(settings.initialCameraAngle), Quat::Identity(), t));
}

void CameraRig::FollowPosition(float dt, const Player& skater) {
  Node* pivot = Pivot();
  if (pivot == nullptr) return;
  const Vec3 body = skater.Position();
  const float pivotY = pivot->WorldPosition().y;
  const float ends = settings.ends;
  pivot->SetWorldPosition({Clamp(body.x, -ends, ends), pivotY + (body.y - pivotY) * Clamp01(10.0f * dt), body.z});
}

void CameraRig::TrackFloor(float dt, Player& skater) {
  const Node* pivot = Pivot();
  if (pivot == nullptr) return;
  SkaterMover& motion = skater.mover;
  const float y = skater.Position().y;
  const float step = dt * std::fabs(motion.Velocity().y);
  if (y > pivot->WorldPosition().y + Tuning().gameplayCameraFollowMarginY) motion.TrackFloorToward(y, step);
  if (y < motion.FloorY()) motion.TrackFloorToward(y, step);
}

void CameraRig::JumpToSkater(const Player& skater) {
  Node* pivot = Pivot();
  if (pivot == nullptr) return;
  const Vec3 body = skater.Position();
  pivot->SetWorldPosition({Clamp(body.x, -settings.ends, settings.ends), skater.mover.FloorY(), body.z});
}

void CameraRig::TurnWithSkater(float dt, const Player& skater) {
  Node* pivot = Pivot();
  if (pivot == nullptr) return;
  const float yaw = skater.mover.Velocity().x * Tuning().gameplayCameraTurnFactor;
  pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), Quat::Euler(0.0f, yaw, 0.0f), dt));
}

void CameraRig::EnableSnapshot() {
  if (Node* camera = nodes.snapshotCamera.Get()) camera->SetActive(true);
  if (Node* camera = nodes.gameplayCamera.Get()) camera->SetActive(false);
}

void CameraRig::DisableSnapshot() {
  if (Node* camera = nodes.snapshotCamera.Get()) camera->SetActive(false);
  if (Node* camera = nodes.gameplayCamera.Get()) camera->SetActive(true);
}

void CameraRig::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(nodes.cameraPivot);
  visitor.Visit(nodes.cameraPivot2);
  visitor.Visit(nodes.gameplayCamera);
  visitor.Visit(nodes.snapshotCamera);
  visitor.Visit(nodes.snapshotPivot);
}

}  // namespace gv
