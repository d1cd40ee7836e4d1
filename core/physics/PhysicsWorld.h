#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/BoxVolume.h"
#include "core/physics/KinematicBody.h"
#include "core/physics/Layers.h"
#include "core/physics/QueryTypes.h"
#include "core/scene/SceneObserver.h"

namespace gv {

class ComponentRegistry;

/// Collision queries over the BoxVolumes of one scene, and trigger contacts of its kinematic
/// bodies. It follows the scene as an observer (volumes join when attached and leave when their
/// node is destroyed) and runs as an engine system (trigger contacts after every fixed step).
///
/// Every query ignores disabled volumes and volumes on inactive nodes. Results are ordered by
/// distance, ties in the order the volumes joined, so the same scene always answers the same way.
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

  /// Finds trigger contacts of every kinematic body and delivers them (see TriggerListener).
  void AfterFixedStep() override;

  size_t VolumeCount() const { return volumes_.size(); }

 private:
  struct BodyContacts {
    KinematicBody* body;
    std::vector<ComponentId> touching;  ///< triggers overlapped in the last step
  };

  void OnComponentAdded(Component& component) override;
  void OnComponentRemoved(Component& component) override;

  bool Accepts(const BoxVolume& volume, LayerMask mask, TriggerQuery triggers) const;
  void Sweep(const OrientedBox& box, const Vec3& direction, float distance, const Node* ignoreNode,
             std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const;
  static void SortHits(std::vector<PhysicsHit>& hits);
  const BoxVolume* BodyBox(const KinematicBody& body) const;
  void DeliverTriggers();

  Scene& scene_;
  std::vector<BoxVolume*> volumes_;  ///< in join order
  std::vector<BodyContacts> bodies_;
};

/// Registers BoxVolume and KinematicBody readers for authored templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace gv
