#include "core/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "core/engine/SharedSlot.h"
#include "core/physics/Narrowphase.h"
#include "core/physics/TriggerListener.h"
#include "core/templates/ReadContext.h"

namespace gv {

const std::string& PhysicsHit::Tag() const {
  static const std::string kNone;
  return volume != nullptr ? volume->tag : kNone;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  scene_.AddObserver(this);
  for (BoxVolume* volume : scene_.FindAll<BoxVolume>(true)) volumes_.push_back(volume);
  for (KinematicBody* body : scene_.FindAll<KinematicBody>(true)) bodies_.push_back({body, {}});
  SharedSlot<PhysicsWorld>::Install(this);
}

PhysicsWorld::~PhysicsWorld() {
  scene_.RemoveObserver(this);
  SharedSlot<PhysicsWorld>::Uninstall(this);
}

PhysicsWorld& PhysicsWorld::Shared() {
  PhysicsWorld* world = SharedSlot<PhysicsWorld>::Get();
  assert(world != nullptr && "no PhysicsWorld installed");
  return *world;
}

void PhysicsWorld::OnComponentAdded(Component& component) {
  if (auto* volume = dynamic_cast<BoxVolume*>(&component)) volumes_.push_back(volume);
  if (auto* body = dynamic_cast<KinematicBody*>(&component)) bodies_.push_back({body, {}});
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
  if (auto* volume = dynamic_cast<BoxVolume*>(&component)) {
    auto it = std::find(volumes_.begin(), volumes_.end(), volume);
    if (it != volumes_.end()) volumes_.erase(it);
  }
  if (auto* body = dynamic_cast<KinematicBody*>(&component)) {
    std::erase_if(bodies_, [body](const BodyContacts& b) { return b.body == body; });
  }
}

bool PhysicsWorld::Accepts(const BoxVolume& volume, LayerMask mask, TriggerQuery triggers) const {
  if (!volume.IsQueryable()) return false;
  if ((volume.LayerBitMask() & mask) == 0) return false;
  return !(volume.isTrigger && triggers == TriggerQuery::Ignore);
}

void PhysicsWorld::SortHits(std::vector<PhysicsHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PhysicsHit& a, const PhysicsHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::Sweep(const OrientedBox& box, const Vec3& direction, float distance, const Node* ignoreNode,
                         std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  const Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0.0f) return;
  for (BoxVolume* volume : volumes_) {
    if (!Accepts(*volume, mask, triggers) || &volume->GetNode() == ignoreNode) continue;
    if (auto contact = narrowphase::SweepBox(box, unit, distance, volume->WorldBox())) {
      out.push_back({contact->distance, contact->point, contact->normal, volume, volume->isTrigger});
    }
  }
  SortHits(out);
}

const BoxVolume* PhysicsWorld::BodyBox(const KinematicBody& body) const {
  for (const auto& component : body.GetNode().Components()) {
    if (auto* volume = dynamic_cast<const BoxVolume*>(component.get()); volume != nullptr && !volume->isTrigger) {
      return volume;
    }
  }
  return nullptr;
}

void PhysicsWorld::SweepBody(const KinematicBody& body, const Vec3& direction, float distance,
                             std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  const BoxVolume* box = BodyBox(body);
  if (box == nullptr) {
    out.clear();
    return;
  }
  Sweep(box->WorldBox(), direction, distance, &body.GetNode(), out, mask, triggers);
}

void PhysicsWorld::SweepVolume(const BoxVolume& volume, const Vec3& direction, float distance,
                               std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  Sweep(volume.WorldBox(), direction, distance, &volume.GetNode(), out, mask, triggers);
}

void PhysicsWorld::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                              const Vec3& direction, float distance, std::vector<PhysicsHit>& out, LayerMask mask,
                              TriggerQuery triggers) const {
  Sweep(OrientedBox::Rotated(center, halfExtents, rotation), direction, distance, nullptr, out, mask, triggers);
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  const Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0.0f) return;
  for (BoxVolume* volume : volumes_) {
    if (!Accepts(*volume, mask, triggers)) continue;
    if (auto contact = narrowphase::RayBox(origin, unit, maxDistance, volume->WorldBox())) {
      out.push_back({contact->distance, contact->point, contact->normal, volume, volume->isTrigger});
    }
  }
  SortHits(out);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, PhysicsHit& out,
                           LayerMask mask, TriggerQuery triggers) const {
  std::vector<PhysicsHit> hits;
  RaycastAll(origin, direction, maxDistance, hits, mask, triggers);
  if (hits.empty()) return false;
  out = hits.front();
  return true;
}

void PhysicsWorld::OverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, std::vector<BoxVolume*>& out,
                                  LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  for (BoxVolume* volume : volumes_) {
    if (!Accepts(*volume, mask, triggers)) continue;
    if (narrowphase::SegmentBoxDistance(p0, p1, volume->WorldBox()) <= radius) out.push_back(volume);
  }
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                              std::vector<BoxVolume*>& out, LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  const OrientedBox box = OrientedBox::Rotated(center, halfExtents, rotation);
  for (BoxVolume* volume : volumes_) {
    if (!Accepts(*volume, mask, triggers)) continue;
    if (narrowphase::BoxesOverlap(box, volume->WorldBox())) out.push_back(volume);
  }
}

void PhysicsWorld::AfterFixedStep() { DeliverTriggers(); }

void PhysicsWorld::DeliverTriggers() {
  // First gather every contact, then deliver: handlers destroy pickups and move skaters, which
  // must not disturb the search.
  struct Pending {
    NodeRef bodyNode;
    CompRef<BoxVolume> trigger;
    bool entered;
  };
  std::vector<Pending> pending;
  for (BodyContacts& contacts : bodies_) {
    const KinematicBody& body = *contacts.body;
    const BoxVolume* box = body.IsActiveAndEnabled() ? BodyBox(body) : nullptr;
    std::vector<ComponentId> now;
    if (box != nullptr && box->IsQueryable()) {
      const OrientedBox bodyBox = box->WorldBox();
      for (BoxVolume* volume : volumes_) {
        if (!volume->isTrigger || !volume->IsQueryable() || &volume->GetNode() == &body.GetNode()) continue;
        if (!narrowphase::BoxesOverlap(bodyBox, volume->WorldBox())) continue;
        now.push_back(volume->Id());
        const bool entered = std::find(contacts.touching.begin(), contacts.touching.end(), volume->Id()) ==
                             contacts.touching.end();
        pending.push_back({NodeRef(&body.GetNode()), CompRef<BoxVolume>(volume), entered});
      }
    }
    contacts.touching = std::move(now);
  }
  for (const Pending& contact : pending) {
    Node* node = contact.bodyNode.Get();
    BoxVolume* trigger = contact.trigger.Get();
    if (node == nullptr || trigger == nullptr || !trigger->IsQueryable()) continue;
    // Copy the list: a handler may add or remove components on the body.
    std::vector<Component*> listeners;
    for (const auto& component : node->Components()) listeners.push_back(component.get());
    for (Component* component : listeners) {
      auto* listener = dynamic_cast<TriggerListener*>(component);
      if (listener == nullptr || !component->IsActiveAndEnabled()) continue;
      if (contact.entered) {
        listener->OnTriggerEnter(*trigger);
      } else {
        listener->OnTriggerStay(*trigger);
      }
      if (contact.trigger.Get() == nullptr) break;  // the trigger was destroyed by the handler
    }
  }
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxVolume>([](const nlohmann::json& j, BoxVolume& v, ReadContext& ctx) {
    ctx.Read(j, "center", v.center);
    ctx.Read(j, "size", v.size);
    ctx.Read(j, "tag", v.tag);
    ctx.Read(j, "isTrigger", v.isTrigger);
    int layer = v.layer;
    if (ctx.Read(j, "layer", layer)) {
      if (layer >= 0 && layer < 32) {
        v.layer = layer;
      } else {
        ctx.Error("layer", "must be 0 ... 31; default layer used");
      }
    }
    bool enabled = true;
    if (ctx.Read(j, "enabled", enabled)) v.SetEnabled(enabled);
  });
  registry.Register<KinematicBody>();
}

}  // namespace gv
