/*
 * Switches a model's bones between animation and rigid-body simulation; the doll is dynamic
 * exactly while solver_ exists. Setup measures the joints from the pose the model stands in, and
 * EnableRagdoll runs it first if needed, saves the bones' local placements and builds the solver
 * from the current pose. Each Step then gathers nearby volumes, advances the solver and writes the
 * result to the bones, until DisableRagdoll drops the solver and restores the saved placements.
 * rbs, animatedPose_, the solver's parts and the joint indices share one numbering, so their order
 * must stay the same.
 */
#include "core/physics/Ragdoll.h"

#include <algorithm>

#include "core/log/DevLog.h"
#include "core/math/Trig.h"
#include "core/physics/PhysicsWorld.h"
#include "core/scene/Node.h"

namespace gv {

namespace {
/// Free space kept around the doll when gathering what it may touch in one step (world units).
constexpr float kReachMargin = 0.5f;
/// Boxes thinner than this (after scale) are thickened so that inertia stays finite.
constexpr float kMinPartSize = 0.01f;
}  // namespace

void Ragdoll::FindAnimator() {
  if (animator.Get() != nullptr) return;
  for (const auto& component : GetNode().Components()) {
    if (component->TypeName() == kAnimatorTypeName) {
      animator = CompRef<Component>(component.get());
      return;
    }
  }
}

RigidPart Ragdoll::BodyOf(const RagdollPart& part) const {
  const Node& bone = part.GetNode();
  // Abs matters for mirrored bones: 0.3 at scale -2 gives 0.6, where the signed value would be
  // raised to just 0.01.
  const Vec3 size = Max(Abs(part.size.Scale(bone.LossyScale())), Vec3{kMinPartSize, kMinPartSize, kMinPartSize});
  return RigidPart::Box(bone.TransformPoint(part.center), bone.WorldRotation(), size, part.mass);
}

int Ragdoll::ParentPartOf(const std::vector<RagdollPart*>& parts, size_t child) const {
  // The nearest part above, within this model; the joint pivots at the child bone's origin.
  const Node& bone = parts[child]->GetNode();
  // Without this test the climb would start above the doll's own node and never meet the stop
  // below.
  if (&bone == &GetNode()) return -1;
  for (const Node* above = bone.Parent(); above != nullptr; above = above->Parent()) {
    const auto found =
        std::find_if(parts.begin(), parts.end(), [above](const RagdollPart* p) { return &p->GetNode() == above; });
    if (found != parts.end()) return static_cast<int>(found - parts.begin());
    // Tested after the lookup, so a part on the doll's own node can still be a parent.
    if (above == &GetNode()) break;
  }
  return -1;
}

void Ragdoll::Setup() {
  // Puts the bones back in their saved pose first, or a fallen pose would be measured as the rest
  // pose.
  if (solver_ != nullptr) DisableRagdoll();
  FindAnimator();
  rbs.clear();
  joints_.clear();
  const std::vector<RagdollPart*> parts = GetNode().GetComponentsInChildren<RagdollPart>(true);
  std::vector<RigidPart> rest;
  for (RagdollPart* part : parts) {
    rbs.emplace_back(part);
    rest.push_back(BodyOf(*part));
  }
  for (size_t child = 0; child < parts.size(); ++child) {
    const int parent = ParentPartOf(parts, child);
    if (parent < 0) continue;
    const float limit = parts[child]->swingLimit * trig::kDegToRad;
    joints_.push_back(RagdollJoint::Between(parent, static_cast<int>(child), rest[parent], rest[child],
                                            parts[child]->GetNode().WorldPosition(), limit));
  }
  setUp_ = true;
}

void Ragdoll::EnableRagdoll(const Vec3& velocity) {
  if (!setUp_) Setup();
  if (rbs.empty()) {
    DevLog::Error("Ragdoll on \"" + GetNode().Name() + "\"", "has no RagdollPart; nothing falls");
    return;
  }
  if (Component* machine = animator.Get()) machine->SetEnabled(false);
  std::vector<RigidPart> bodies;
  animatedPose_.clear();
  for (const CompRef<RagdollPart>& ref : rbs) {
    const RagdollPart* part = ref.Get();
    // Leaving one part out would shift the indices that joints_ relies on, so the whole start is
    // undone.
    if (part == nullptr) {
      DevLog::Error("Ragdoll on \"" + GetNode().Name() + "\"", "lost a part since Setup; it stays animated");
      if (Component* machine = animator.Get()) machine->SetEnabled(true);
      animatedPose_.clear();
      return;
    }
    const Node& bone = part->GetNode();
    animatedPose_.push_back({bone.LocalPosition(), bone.LocalRotation()});
    RigidPart body = BodyOf(*part);
    body.velocity = velocity;
    bodies.push_back(body);
  }
  // The solver gets copies: joints_ stays for the next fall, and later edits to settings reach it
  // at the next enable, except collisionLayers, which Step reads here.
  solver_ = std::make_unique<RagdollSolver>(std::move(bodies), joints_, settings);
}

void Ragdoll::DisableRagdoll() {
  if (solver_ == nullptr) return;
  solver_.reset();
  for (size_t i = 0; i < rbs.size() && i < animatedPose_.size(); ++i) {
    if (RagdollPart* part = rbs[i].Get()) {
      Node& bone = part->GetNode();
      bone.SetLocalPlacement(animatedPose_[i].position, animatedPose_[i].rotation, bone.LocalScale());
    }
  }
  animatedPose_.clear();
  if (Component* machine = animator.Get()) machine->SetEnabled(true);
}

void Ragdoll::Move(const Vec3& offset) {
  if (solver_ == nullptr) return;
  solver_->Translate(offset);
  // Written at once because Step skips a resting doll, whose bones would otherwise stay behind.
  WriteBones();
}

std::vector<RigidPart> Ragdoll::Bodies() const {
  return solver_ != nullptr ? solver_->Parts() : std::vector<RigidPart>{};
}

void Ragdoll::Step(float dt, const PhysicsWorld& world) {
  if (solver_ == nullptr || solver_->IsResting()) return;
  // Everything the doll can reach this step: its box grown by the distance its fastest part covers.
  float fastest = 0.0f;
  for (const RigidPart& body : solver_->Parts()) {
    // Bounds the speed of a box corner: 10 units/s plus 2 rad/s at a half diagonal of 0.5 gives
    // 11. With dt 0.02 the box is expanded by 0.22 + 0.5 = 0.72.
    fastest = std::max(fastest, body.velocity.Length() + body.angularVelocity.Length() * body.halfExtents.Length());
  }
  const Aabb reach = solver_->Bounds().Expanded(fastest * dt + kReachMargin);
  std::vector<BoxVolume*> near;
  world.OverlapBox((reach.min + reach.max) * 0.5f, (reach.max - reach.min) * 0.5f, Quat::Identity(), near,
                   settings.collisionLayers, TriggerQuery::Ignore);
  std::vector<OrientedBox> obstacles;
  obstacles.reserve(near.size());
  for (const BoxVolume* volume : near) obstacles.push_back(volume->WorldBox());

  // On failure the solver has restored its earlier parts and rests, so writing the bones still
  // works and later steps return early.
  if (!solver_->Step(dt, obstacles)) {
    DevLog::Error("Ragdoll on \"" + GetNode().Name() + "\"", "produced a non-finite pose; it was stopped");
  }
  WriteBones();
}

void Ragdoll::WriteBones() {
  // Parents come before their children in rbs, so each bone is placed under its final parent.
  const std::vector<RigidPart>& bodies = solver_->Parts();
  for (size_t i = 0; i < rbs.size(); ++i) {
    RagdollPart* part = rbs[i].Get();
    if (part == nullptr) continue;
    Node& bone = part->GetNode();
    const RigidPart& body = bodies[i];
    bone.SetWorldRotation(body.rotation);
    // Undoes the centre offset applied in BodyOf: centre y 0.5 at scale 2, with an unturned body
    // at y 3, puts the bone at y 2.
    bone.SetWorldPosition(body.position - body.rotation.Rotate(part->center.Scale(bone.LossyScale())));
  }
}

}  // namespace gv
