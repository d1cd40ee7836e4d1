#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/physics/RagdollPart.h"
#include "core/physics/RagdollSolver.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/scene/Refs.h"

namespace gv {

class PhysicsWorld;

/// The physics bodies of a model (a skater, a board) that can fall as a rag doll. While kinematic
/// the bodies follow their bone nodes, which the animation drives; while dynamic the bodies are
/// simulated (stepped by PhysicsWorld after each fixed step) and drive the bones instead.
class Ragdoll final : public ComponentOf<Ragdoll> {
 public:
  static constexpr std::string_view kTypeName = "Ragdoll";
  /// Read with the physics readers, which keep the default for a value outside its range.
  static const FieldTable<Ragdoll>& Fields();
  /// The type of the state machine component a model carries, found when none was given.
  static constexpr std::string_view kAnimatorTypeName = "Animator";

  RagdollSettings settings;
  /// The state machine switched off while the doll is dynamic: set by code or, at Setup, the
  /// first component of type kAnimatorTypeName on this node. May stay empty.
  CompRef<Component> animator;
  /// Every part in the model, this node and below, in tree order (filled by Setup).
  std::vector<CompRef<RagdollPart>> rbs;

  /// Collects the parts and joints from the model as it stands (its rest pose) and makes every
  /// body kinematic.
  void Setup();
  /// The state machine stops; every body becomes dynamic with this linear velocity (world
  /// units/s) and no spin.
  void EnableRagdoll(const Vec3& velocity);
  /// The bones return to the pose they had when the doll was enabled and to the state machine;
  /// the bodies are kinematic again with no velocity.
  void DisableRagdoll();
  /// Shifts every dynamic body by offset (a scene shift). Kinematic bodies follow their bones.
  void Move(const Vec3& offset);

  bool IsDynamic() const { return solver_ != nullptr; }
  /// Dynamic and come to rest.
  bool IsResting() const { return solver_ != nullptr && solver_->IsResting(); }
  /// The simulated bodies, in the order of rbs; empty while kinematic.
  std::vector<RigidPart> Bodies() const;

  /// One fixed step of the simulation against the solid volumes of the world.
  void Step(float dt, const PhysicsWorld& world);

  void VisitRefs(RefVisitor& visitor) override {
    visitor.Visit(animator);
    visitor.Visit(rbs);
  }

  Ragdoll() = default;
  /// A copy starts kinematic, as the template it was made from.
  Ragdoll(const Ragdoll& other) : ComponentOf<Ragdoll>(other), settings(other.settings), animator(other.animator), rbs(other.rbs) {}

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  RigidPart BodyOf(const RagdollPart& part) const;
  int ParentPartOf(const std::vector<RagdollPart*>& parts, size_t child) const;
  void WriteBones();
  void FindAnimator();

  std::vector<RagdollJoint> joints_;  ///< from the rest pose, in the parts' box frames
  std::vector<Pose> animatedPose_;    ///< the bones' local placements when the doll was enabled
  std::unique_ptr<RagdollSolver> solver_;
  bool setUp_ = false;
};

}  // namespace gv
