/*
 * Replays a recorded track as a tinted copy of the skater's look. Ride clears any earlier ghost,
 * builds the copy and subscribes to the skater's SceneShouldMove event; from then on each raised
 * shift drives Step, which advances one track entry, places the ghost relative to the skater and
 * passes the pose bits to the animators. Stop undoes all of this and may be called when nothing is
 * riding.
 */
#include "run/ghost/GhostRider.h"

#include <utility>

#include "core/animation/Animator.h"
#include "core/engine/LazyShared.h"
#include "core/graphics/MeshRenderer.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Scene.h"
#include "run/skater/Player.h"
#include "run/skater/SkaterAnimationParameters.h"

namespace gv {

namespace {
/// A pale blue the ghost's colours are drawn toward, so it never reads as the player's own skater.
constexpr Color kGhostTint{0.6f, 0.85f, 1.0f, GhostRider::kOpacity};
constexpr float kTintShare = 0.6f;  ///< 0 ... 1: how far each colour moves toward the tint

void MakeSeeThrough(Node& look) {
  for (MeshRenderer* drawer : look.GetComponentsInChildren<MeshRenderer>(true)) {
    Material& material = drawer->material;
    // Moves a channel the given share of the way: with a share of 0.6, a red of 1.0 goes toward
    // 0.6 and ends at 0.76.
    const auto toward = [](float from, float to) { return from + (to - from) * kTintShare; };
    material.color = Color{toward(material.color.r, kGhostTint.r), toward(material.color.g, kGhostTint.g),
                           toward(material.color.b, kGhostTint.b), kGhostTint.a};
    material.transparent = true;
  }
  // A ghost is never something to hit or to collect.
  for (BoxVolume* volume : look.GetComponentsInChildren<BoxVolume>(true)) volume->SetEnabled(false);
}
}  // namespace

GhostRider& GhostRider::Shared() { return *LazyShared<GhostRider>::Get(); }

void GhostRider::Ride(GhostTrack track, Player& skater) {
  // Without this, a second Ride would lose the old token and node, leaving the former subscription
  // and ghost behind.
  Stop();
  if (track.Empty()) return;
  track_ = std::move(track);
  step_ = 0;
  skater_ = CompRef<Player>(&skater);
  Node& ghost = skater.GetScene().CreateNode("Ghost");
  ghost_ = NodeRef(&ghost);
  CopyLook(skater, ghost);
  Place(*track_.At(0), skater.DistanceTraveled());
  moveToken_ = skater.SceneShouldMove.Subscribe([this](Vec3 shift) { Step(shift); });
}

void GhostRider::Stop() {
  // Must come before skater_ is cleared, since the skater is needed to give the token back.
  if (Player* skater = skater_.Get()) skater->SceneShouldMove.Unsubscribe(moveToken_);
  if (Node* ghost = ghost_.Get()) ghost->GetScene().Destroy(*ghost);
  skater_ = {};
  ghost_ = {};
  track_ = {};
  step_ = 0;
}

// Stays true after the track has run out, because the ghost remains at its last step until Stop or
// until its node is destroyed.
bool GhostRider::IsRiding() const { return ghost_.Get() != nullptr; }

const Node* GhostRider::GhostNode() const { return ghost_.Get(); }

void GhostRider::CopyLook(const Player& skater, Node& ghost) {
  const Node* art = skater.animations.characterRoot ? skater.animations.characterRoot->Parent() : nullptr;
  if (art == nullptr) return;
  Node& look = ghost.GetScene().Instantiate(*art, &ghost);
  look.SetLocalPlacement(art->LocalPosition(), art->LocalRotation(), art->LocalScale());
  MakeSeeThrough(look);
  for (Animator* animator : look.GetComponentsInChildren<Animator>(true)) {
    animator->SetBool(skater_parameters::kStarted, true);
  }
}

void GhostRider::Step(const Vec3& shift) {
  Player* skater = skater_.Get();
  Node* ghost = ghost_.Get();
  if (skater == nullptr || ghost == nullptr) return;
  ++step_;
  // The dereference relies on Ride turning away empty tracks; step_ may grow past the end, where
  // At keeps returning the last step.
  const GhostStep& step = *track_.At(step_);
  // The skater's travel of this step is counted after the shift it raises.
  Place(step, skater->DistanceTraveled() - shift.z);
  for (Animator* animator : ghost->GetComponentsInChildren<Animator>(true)) {
    animator->SetBool(skater_parameters::kMidair, step.Is(GhostStep::kMidair));
    animator->SetBool(skater_parameters::kGrind, step.Is(GhostStep::kGrind));
    animator->SetBool(skater_parameters::kManual, step.Is(GhostStep::kManual));
    animator->SetBool(skater_parameters::kGrab, step.Is(GhostStep::kGrab));
    animator->SetBool(skater_parameters::kWallRide, step.Is(GhostStep::kWallRide));
    animator->SetBool(skater_parameters::kLost, step.Is(GhostStep::kLost));
  }
}

void GhostRider::Place(const GhostStep& step, float skaterDistance) {
  if (Node* ghost = ghost_.Get()) {
    // The z is the lead over the skater: a step at 52 against a skater at 50 puts the ghost at 2,
    // and a negative value puts it behind.
    ghost->SetLocalPosition(Vec3{step.x, step.y, step.distance - skaterDistance});
  }
}

}  // namespace gv
