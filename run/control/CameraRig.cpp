/*
 * Moves the camera's two nested pivots once per fixed step, using the run's slowed step time, so
 * the camera slows along with the skater. The outer pivot takes the skater's position and yaw,
 * while the inner one carries the intro offset, so neither disturbs the other. Following comes
 * before floor tracking, which compares the skater with the height the pivot has just reached.
 * Turning is a separate call, which the run controller skips once the skater has lost.
 */
#include "run/control/CameraRig.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// The intro holds its offset this long after the start, then blends it away over as long.
constexpr float kIntroHold = 2.0f;
// Per second: the blend is half done 3 s after the start and complete at 4 s.
constexpr float kIntroBlendRate = 0.5f;

const SceneDataModule& SceneTuning() { return ConstantsController::Shared().scene; }

}  // namespace

const FieldTable<CameraRigSettings>& CameraRigSettings::Fields() {
  static const FieldTable<CameraRigSettings> table{
      Field("ends", &CameraRigSettings::ends, kLengthRange),
      Field("initialCameraPosition", &CameraRigSettings::initialCameraPosition, kOffsetRange),
      Field("initialCameraAngle", &CameraRigSettings::initialCameraAngle, kAngleRange),
  };
  return table;
}

const FieldTable<CameraRigNodes>& CameraRigNodes::Fields() {
  static const FieldTable<CameraRigNodes> table{
      Field("cameraPivot", &CameraRigNodes::cameraPivot),
      Field("cameraPivot2", &CameraRigNodes::cameraPivot2),
      Field("gameplayCamera", &CameraRigNodes::gameplayCamera),
      Field("snapshotCamera", &CameraRigNodes::snapshotCamera),
      Field("snapshotPivot", &CameraRigNodes::snapshotPivot),
  };
  return table;
}

const FieldTable<CameraRig>& CameraRig::Fields() {
  static const FieldTable<CameraRig> table{
      Field(&CameraRig::nodes, CameraRigNodes::Fields()),
      Field(&CameraRig::settings, CameraRigSettings::Fields()),
  };
  return table;
}

void CameraRig::FollowSkater(float dt, Player& skater) {
  PlayIntro(dt, skater);
  FollowPosition(dt, skater);
  TrackFloor(dt, skater);
}

void CameraRig::PlayIntro(float dt, const Player& skater) {
  // Counted before the node check, so StartDelay() advances even without an inner pivot.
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
  // x and z follow at once, but the height closes only part of its gap: a fifth at a dt of 0.02,
  // all of it from 0.1 up. The clamp prevents overshooting on long steps.
  pivot->SetWorldPosition({Clamp(body.x, -ends, ends), pivotY + (body.y - pivotY) * Clamp01(10.0f * dt), body.z});
}

void CameraRig::TrackFloor(float dt, Player& skater) {
  const Node* pivot = Pivot();
  if (pivot == nullptr) return;
  SkaterMover& motion = skater.mover;
  const float y = skater.Position().y;
  // The distance the skater covers vertically in this step, so a skater with no vertical speed
  // gives a step of 0.
  const float step = dt * std::fabs(motion.Velocity().y);
  if (y > pivot->WorldPosition().y + SceneTuning().gameplayCameraFollowMarginY) motion.TrackFloorToward(y, step);
  // Reads the floor again, after the line above may have moved it.
  if (y < motion.FloorY()) motion.TrackFloorToward(y, step);
}

void CameraRig::JumpToSkater(const Player& skater) {
  Node* pivot = Pivot();
  if (pivot == nullptr) return;
  const Vec3 body = skater.Position();
  // Unlike the gradual follow, this sets the height in one go.
  pivot->SetWorldPosition({Clamp(body.x, -settings.ends, settings.ends), skater.mover.FloorY(), body.z});
}

void CameraRig::TurnWithSkater(float dt, const Player& skater, bool steady) {
  Node* pivot = Pivot();
  if (pivot == nullptr) return;
  const float yaw = steady ? 0.0f : skater.mover.Velocity().x * SceneTuning().gameplayCameraTurnFactor;
  // Each step turns by the fraction dt of the remaining angle, about 2% at 0.02, so the view eases
  // toward the yaw.
  pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), Quat::Euler(0.0f, yaw, 0.0f), dt));
}

void CameraRig::EnableSnapshot() {
  // Each camera is checked separately, so a missing one doesn't keep the other from switching.
  if (Node* camera = nodes.snapshotCamera.Get()) camera->SetActive(true);
  if (Node* camera = nodes.gameplayCamera.Get()) camera->SetActive(false);
}

void CameraRig::DisableSnapshot() {
  if (Node* camera = nodes.snapshotCamera.Get()) camera->SetActive(false);
  if (Node* camera = nodes.gameplayCamera.Get()) camera->SetActive(true);
}

}  // namespace gv
