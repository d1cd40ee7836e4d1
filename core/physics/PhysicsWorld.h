#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/Aabb.h"
#include "core/physics/BoxVolume.h"
#include "core/physics/Broadphase.h"
#include "core/physics/KinematicBody.h"
#include "core/physics/Layers.h"
#include "core/physics/QueryTypes.h"
#include "core/scene/SceneObserver.h"

namespace gv {

class ComponentRegistry;
class Ragdoll;

/// How queries find the volumes they test. Both give the same hits in the same order; the
/// brute-force path tests every volume and is kept as the reference for tests and benchmarks.
enum class QueryPath { Broadphase, BruteForce };

/// Collision queries over the BoxVolumes of one scene, and trigger contacts of its kinematic
/// bodies. It follows the scene as an observer (volumes join when attached and leave when their
/// node is destroyed) and runs as an engine system (trigger contacts after every fixed step).
///
/// Every query ignores disabled volumes and volumes on inactive nodes. Results are ordered by
/// distance, ties in the order the volumes joined, so the same scene always answers the same way.
/// A broad phase keeps the cost of a query to what is near it (see Broadphase); it learns of
/// moves from the scene, but not of a volume's centre or size changed in place: call
/// VolumeChanged for that. Rag dolls are stepped after every fixed step, before the trigger pass.
class PhysicsWorld final : public EngineSystem, private SceneObserver {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Shared();

  /// The body's solid box (first non-trigger BoxVolume on its node) swept along the unit
  /// direction over distance. Hits every volume on `mask` layers except the body's own.
  void SweepBody(const KinematicBody& body, const Vec3& direction, float distance, std::vector<PhysicsHit>& out,
                 LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;
  /// Same for an explicit box (for example a volume that has no body).
  void SweepVolume(const BoxVolume& volume, const Vec3& direction, float distance, std::vector<PhysicsHit>& out,
                   LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;
  /// A box of the given half extents and rotation cast from center along the unit direction.
  void BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, const Vec3& direction,
                  float distance, std::vector<PhysicsHit>& out, LayerMask mask = kAllLayers,
                  TriggerQuery triggers = TriggerQuery::Include) const;
  /// Nearest surface a ray enters within maxDistance. Volumes the ray starts inside are not hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, PhysicsHit& out,
               LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;
  void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<PhysicsHit>& out,
                  LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;
  /// Every volume within radius of the segment p0-p1.
  void OverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, std::vector<BoxVolume*>& out,
                      LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;
  /// Every volume overlapping the box.
  void OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::vector<BoxVolume*>& out,
                  LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include) const;

  /// Steps the dynamic rag dolls, then finds the trigger contacts of every kinematic body and
  /// delivers them (see TriggerListener).
  void AfterFixedStep() override;

  /// The volume's centre or size was changed after it joined.
  void VolumeChanged(const BoxVolume& volume) { broadphase_.Refresh(volume); }
  void SetQueryPath(QueryPath path) { path_ = path; }
  QueryPath GetQueryPath() const { return path_; }
  size_t VolumeCount() const { return volumes_.size() - volumeHoles_; }
  const Broadphase& GetBroadphase() const { return broadphase_; }

 private:
  struct BodyContacts {
    KinematicBody* body;
    std::vector<ComponentId> touching;  ///< triggers overlapped in the last step
  };
  /// A hit with the join order of its volume, the tie-break of equal distances.
  struct RankedHit {
    PhysicsHit hit;
    uint64_t order;
  };

  void OnComponentAdded(Component& component) override;
  void OnComponentRemoved(Component& component) override;
  void OnTransformChanged(Node& node) override;
  void OnParentChanged(Node& node, Node& oldParent) override { broadphase_.ParentChanged(node, oldParent); }
  void CompactVolumes();

  bool Accepts(const BoxVolume& volume, LayerMask mask, TriggerQuery triggers) const;
  uint64_t JoinOrder(const BoxVolume& volume) const { return joinOrder_[volume.Id().index]; }
  /// visit(BoxVolume*) for every volume whose world bounds may overlap box.
  template <typename Visit>
  void ForEachNear(const Aabb& box, Visit&& visit) const;
  /// visit(BoxVolume*) for every volume a box of half extents reach may touch moving from origin
  /// along the unit direction over length.
  template <typename Visit>
  void ForEachAlong(const Vec3& origin, const Vec3& direction, float length, const Vec3& reach, Visit&& visit) const;
  void Sweep(const OrientedBox& box, const Vec3& direction, float distance, const Node* ignoreNode,
             std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const;
  void EmitSorted(std::vector<PhysicsHit>& out) const;
  void SortByJoinOrder(std::vector<BoxVolume*>& volumes) const;
  const BoxVolume* BodyBox(const KinematicBody& body) const;
  void StepRagdolls();
  void DeliverTriggers();

  Scene& scene_;
  std::vector<BoxVolume*> volumes_;  ///< in join order; nullptr where one left
  size_t volumeHoles_ = 0;
  std::vector<size_t> volumeSlot_;   ///< where each volume sits in volumes_, by ComponentId index
  std::vector<uint64_t> joinOrder_;  ///< by ComponentId index
  uint64_t nextJoinOrder_ = 0;
  std::vector<BodyContacts> bodies_;
  std::vector<Ragdoll*> ragdolls_;  ///< in join order
  mutable Broadphase broadphase_;   ///< brought up to date by each query
  QueryPath path_ = QueryPath::Broadphase;
  mutable std::vector<RankedHit> ranked_;  ///< scratch of the query being answered
};

/// Registers the BoxVolume, KinematicBody, Ragdoll and RagdollPart readers for authored templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace gv
