/*
 * Answers sweeps, rays and overlaps over a scene's BoxVolumes and reports trigger contacts after
 * each fixed step. Volumes, bodies and rag dolls enter and leave its lists through the scene's
 * observer callbacks. A query takes candidates from the broad phase or the full list, filters
 * them, tests them exactly and puts the results in a repeatable order. Queries are const but still
 * update the broad phase, and the sorted hit queries share one scratch list, so they must not run
 * on several threads at once. The last part holds the field tables that read authored physics
 * components and refuse values out of range.
 */
#include "core/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "core/engine/SharedSlot.h"
#include "core/physics/Narrowphase.h"
#include "core/physics/Ragdoll.h"
#include "core/physics/TriggerListener.h"
#include "core/time/Time.h"
#include "core/templates/ReadContext.h"

namespace gv {

const std::string& PhysicsHit::Tag() const {
  // Static because the function returns a reference, which must stay valid after the call when the
  // hit has no volume.
  static const std::string kNone;
  return volume != nullptr ? volume->tag : kNone;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), broadphase_(scene) {
  scene.AddObserver(this);
  // Components already in the scene go through the same callback as later ones, so both get
  // identical bookkeeping. The world is installed as shared only after this, once its lists are
  // filled.
  for (BoxVolume* volume : scene.FindAll<BoxVolume>(true)) OnComponentAdded(*volume);
  for (KinematicBody* body : scene.FindAll<KinematicBody>(true)) OnComponentAdded(*body);
  for (Ragdoll* ragdoll : scene.FindAll<Ragdoll>(true)) OnComponentAdded(*ragdoll);
  SharedSlot<PhysicsWorld>::Install(this);
}

PhysicsWorld::~PhysicsWorld() {
  scene_.RemoveObserver(this);
  SharedSlot<PhysicsWorld>::Uninstall(this);
}

PhysicsWorld& PhysicsWorld::Shared() {
  PhysicsWorld* world = SharedSlot<PhysicsWorld>::Get();
  // A world must exist before the first call; the assert checks this only in builds that keep
  // asserts.
  assert(world != nullptr && "no PhysicsWorld installed");
  return *world;
}

void PhysicsWorld::OnComponentAdded(Component& component) {
  if (auto* volume = ComponentCast<BoxVolume>(&component)) {
    const uint32_t index = volume->Id().index;
    // Both tables are indexed directly by the id's index, so they grow to cover the highest index
    // seen.
    if (index >= joinOrder_.size()) {
      joinOrder_.resize(index + 1, 0);
      volumeSlot_.resize(index + 1, 0);
    }
    // Written anew on each join: a volume that takes over an earlier index gets a higher number
    // and sorts after those already present.
    joinOrder_[index] = nextJoinOrder_++;
    volumeSlot_[index] = volumes_.size();
    volumes_.push_back(volume);
    broadphase_.Add(*volume);
  }
  // The touching list starts empty, so triggers the body already overlaps are reported as entered
  // on the next pass.
  if (auto* body = ComponentCast<KinematicBody>(&component)) bodies_.push_back({body, {}});
  if (auto* ragdoll = ComponentCast<Ragdoll>(&component)) ragdolls_.push_back(ragdoll);
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
  broadphase_.ComponentRemoved();
  if (auto* volume = ComponentCast<BoxVolume>(&component)) {
    // Left as a hole and swept out in bulk: a tile takes hundreds of volumes with it at once.
    const uint32_t index = volume->Id().index;
    // The slot must still hold this very volume; otherwise the list and the hole count, on which
    // VolumeCount depends, are left alone.
    if (index < volumeSlot_.size() && volumeSlot_[index] < volumes_.size() && volumes_[volumeSlot_[index]] == volume) {
      volumes_[volumeSlot_[index]] = nullptr;
      // Compacts once more than half the slots are holes: with 10 slots the fifth removal gives 10
      // > 10 and waits, the sixth gives 12 > 10 and compacts. This spreads the cost of the full
      // pass over many removals.
      if (++volumeHoles_ * 2 > volumes_.size()) CompactVolumes();
    }
    broadphase_.Remove(*volume);
  }
  if (auto* body = ComponentCast<KinematicBody>(&component)) {
    std::erase_if(bodies_, [body](const BodyContacts& b) { return b.body == body; });
  }
  if (auto* ragdoll = ComponentCast<Ragdoll>(&component)) std::erase(ragdolls_, ragdoll);
}

void PhysicsWorld::CompactVolumes() {
  // Erasing keeps the remaining volumes in join order but shifts them down, so each slot must be
  // rewritten below or later removals would look in the wrong place.
  std::erase(volumes_, nullptr);
  volumeHoles_ = 0;
  for (size_t i = 0; i < volumes_.size(); ++i) volumeSlot_[volumes_[i]->Id().index] = i;
}

void PhysicsWorld::OnTransformChanged(Node& node) { broadphase_.TransformChanged(node); }

bool PhysicsWorld::Accepts(const BoxVolume& volume, LayerMask mask, TriggerQuery triggers) const {
  if (!volume.IsQueryable()) return false;
  if ((volume.LayerBitMask() & mask) == 0) return false;
  return !(volume.isTrigger && triggers == TriggerQuery::Ignore);
}

template <typename Visit>
void PhysicsWorld::ForEachNear(const Aabb& box, Visit&& visit) const {
  // Visits far more volumes than the broad phase, which changes only the cost: the caller's exact
  // test decides what is a hit.
  if (path_ == QueryPath::BruteForce) {
    for (BoxVolume* volume : volumes_) {
      if (volume != nullptr) visit(volume);
    }
    return;
  }
  // Must come before the search, since moves reported since the last query are otherwise not yet
  // taken into account.
  broadphase_.Sync();
  broadphase_.Overlapping(box, visit);
}

template <typename Visit>
void PhysicsWorld::ForEachAlong(const Vec3& origin, const Vec3& direction, float length, const Vec3& reach,
                                Visit&& visit) const {
  if (path_ == QueryPath::BruteForce) {
    for (BoxVolume* volume : volumes_) {
      if (volume != nullptr) visit(volume);
    }
    return;
  }
  broadphase_.Sync();
  broadphase_.AlongSegment(origin, direction, length, reach, visit);
}

void PhysicsWorld::EmitSorted(std::vector<PhysicsHit>& out) const {
  // Join order makes equal distances comparable, so the result does not depend on the order in
  // which the broad phase visited the volumes. Hits at 2.0 with orders 7 and 3 come out as 3, then
  // 7.
  std::sort(ranked_.begin(), ranked_.end(), [](const RankedHit& a, const RankedHit& b) {
    return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.order < b.order);
  });
  out.clear();
  for (const RankedHit& ranked : ranked_) out.push_back(ranked.hit);
  // Clearing keeps the capacity, so later queries can reuse the memory.
  ranked_.clear();
}

void PhysicsWorld::SortByJoinOrder(std::vector<BoxVolume*>& volumes) const {
  std::sort(volumes.begin(), volumes.end(),
            [this](const BoxVolume* a, const BoxVolume* b) { return JoinOrder(*a) < JoinOrder(*b); });
}

void PhysicsWorld::Sweep(const OrientedBox& box, const Vec3& direction, float distance, const Node* ignoreNode,
                         std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  // Cleared before the early return, so a refused query leaves an empty list rather than the hits
  // of an earlier one.
  out.clear();
  const Vec3 unit = direction.Normalized();
  // The negated comparison also refuses a NaN distance, which a plain "distance < 0" would let
  // through. Distance 0 is allowed and reports what the box already touches.
  if (unit.SqrLength() == 0.0f || !(distance >= 0.0f)) return;
  ranked_.clear();
  // The broad phase needs the box's reach along the world axes, which for a turned box is more
  // than its half extents can tell.
  ForEachAlong(box.center, unit, distance, box.WorldBounds().extents, [&](BoxVolume* volume) {
    // Compares nodes, not volumes, so every other volume on the ignored node is left out as well.
    if (!Accepts(*volume, mask, triggers) || &volume->GetNode() == ignoreNode) return;
    if (auto contact = narrowphase::SweepBox(box, unit, distance, volume->WorldBox())) {
      ranked_.push_back({{contact->distance, contact->point, contact->normal, volume, volume->isTrigger},
                         JoinOrder(*volume)});
    }
  });
  EmitSorted(out);
}

// Takes the first solid volume in component order without asking whether it is enabled. A body
// sweep therefore still uses a disabled box, while DeliverTriggers checks IsQueryable itself.
const BoxVolume* PhysicsWorld::BodyBox(const KinematicBody& body) const {
  for (const auto& component : body.GetNode().Components()) {
    if (auto* volume = ComponentCast<const BoxVolume>(component.get()); volume != nullptr && !volume->isTrigger) {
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
  // No node is ignored here, so a cast that starts inside the caller's own volume reports it at
  // distance 0 unless the mask or trigger setting excludes it.
  Sweep(OrientedBox::Rotated(center, halfExtents, rotation), direction, distance, nullptr, out, mask, triggers);
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<PhysicsHit>& out, LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  const Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0.0f || !(maxDistance >= 0.0f)) return;
  ranked_.clear();
  // A ray has no thickness, hence the zero reach.
  ForEachAlong(origin, unit, maxDistance, Vec3{}, [&](BoxVolume* volume) {
    if (!Accepts(*volume, mask, triggers)) return;
    if (auto contact = narrowphase::RayBox(origin, unit, maxDistance, volume->WorldBox())) {
      ranked_.push_back({{contact->distance, contact->point, contact->normal, volume, volume->isTrigger},
                         JoinOrder(*volume)});
    }
  });
  EmitSorted(out);
}

// Finds in a single pass the hit RaycastAll would put first, without a list or a sort. When it
// returns false, out is left as it was.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, PhysicsHit& out,
                           LayerMask mask, TriggerQuery triggers) const {
  const Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0.0f || !(maxDistance >= 0.0f)) return false;
  bool found = false;
  uint64_t bestOrder = 0;
  ForEachAlong(origin, unit, maxDistance, Vec3{}, [&](BoxVolume* volume) {
    if (!Accepts(*volume, mask, triggers)) return;
    auto contact = narrowphase::RayBox(origin, unit, maxDistance, volume->WorldBox());
    if (!contact) return;
    const uint64_t order = JoinOrder(*volume);
    // Same tie rule as EmitSorted: with a best hit at 4.0 of order 7, another at 4.0 of order 2
    // replaces it, while one of order 9 does not.
    if (found && (contact->distance > out.distance || (contact->distance == out.distance && order > bestOrder))) {
      return;
    }
    out = {contact->distance, contact->point, contact->normal, volume, volume->isTrigger};
    bestOrder = order;
    found = true;
  });
  return found;
}

void PhysicsWorld::OverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, std::vector<BoxVolume*>& out,
                                  LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  // This box only picks candidates. Its corners reach past the capsule's rounded ends, so the
  // exact segment distance has to decide.
  const Aabb reach = Aabb{Min(p0, p1), Max(p0, p1)}.Expanded(radius);
  ForEachNear(reach, [&](BoxVolume* volume) {
    if (!Accepts(*volume, mask, triggers)) return;
    // A volume exactly at the radius counts as overlapping.
    if (narrowphase::SegmentBoxDistance(p0, p1, volume->WorldBox()) <= radius) out.push_back(volume);
  });
  SortByJoinOrder(out);
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                              std::vector<BoxVolume*>& out, LayerMask mask, TriggerQuery triggers) const {
  out.clear();
  const OrientedBox box = OrientedBox::Rotated(center, halfExtents, rotation);
  ForEachNear(Aabb::FromBounds(box.WorldBounds()), [&](BoxVolume* volume) {
    if (!Accepts(*volume, mask, triggers)) return;
    // Boxes whose faces merely touch are not reported, unlike in a sweep, where touching is a
    // contact.
    if (narrowphase::BoxesOverlap(box, volume->WorldBox())) out.push_back(volume);
  });
  SortByJoinOrder(out);
}

void PhysicsWorld::AfterFixedStep() {
  StepRagdolls();
  DeliverTriggers();
}

void PhysicsWorld::StepRagdolls() {
  const float dt = Time::Shared().FixedDeltaTime();
  // The loop walks the member list itself, so Step must not add or remove a Ragdoll in the scene,
  // which would change the list under it.
  for (Ragdoll* ragdoll : ragdolls_) {
    if (ragdoll->IsActiveAndEnabled() && ragdoll->IsDynamic()) ragdoll->Step(dt, *this);
  }
}

void PhysicsWorld::DeliverTriggers() {
  // First gather every contact, then deliver: handlers destroy pickups and move skaters, which
  // must not disturb the search.
  struct Pending {
    // Kept as references that can be asked again at delivery, because a handler may destroy the
    // node or trigger of a later entry.
    NodeRef bodyNode;
    CompRef<BoxVolume> trigger;
    bool entered;
  };
  std::vector<Pending> pending;
  for (BodyContacts& contacts : bodies_) {
    const KinematicBody& body = *contacts.body;
    // An inactive body gets no box and so an empty contact list; once active again, it enters its
    // triggers anew.
    const BoxVolume* box = body.IsActiveAndEnabled() ? BodyBox(body) : nullptr;
    std::vector<ComponentId> now;
    if (box != nullptr && box->IsQueryable()) {
      const OrientedBox bodyBox = box->WorldBox();
      std::vector<BoxVolume*> triggers;
      ForEachNear(Aabb::FromBounds(bodyBox.WorldBounds()), [&](BoxVolume* volume) {
        // Layers play no part here: any queryable trigger on another node counts, whatever its
        // layer.
        if (!volume->isTrigger || !volume->IsQueryable() || &volume->GetNode() == &body.GetNode()) return;
        if (narrowphase::BoxesOverlap(bodyBox, volume->WorldBox())) triggers.push_back(volume);
      });
      SortByJoinOrder(triggers);
      for (BoxVolume* volume : triggers) {
        now.push_back(volume->Id());
        // Absent from the last step's list means entered, present means stayed: an overlap lasting
        // three steps gives enter, stay, stay.
        const bool entered = std::find(contacts.touching.begin(), contacts.touching.end(), volume->Id()) ==
                             contacts.touching.end();
        pending.push_back({NodeRef(&body.GetNode()), CompRef<BoxVolume>(volume), entered});
      }
    }
    // Replaced even when empty, so a trigger the body has left is forgotten and the next overlap
    // is an enter again. Leaving makes no call of its own.
    contacts.touching = std::move(now);
  }
  for (const Pending& contact : pending) {
    Node* node = contact.bodyNode.Get();
    BoxVolume* trigger = contact.trigger.Get();
    // Checked again because an earlier handler may have disabled the trigger: when two bodies
    // reach one pickup in the same step, the first can use it up before the second is told.
    if (node == nullptr || trigger == nullptr || !trigger->IsQueryable()) continue;
    // Copy the list: a handler may add or remove components on the body.
    std::vector<Component*> listeners;
    for (const auto& component : node->Components()) listeners.push_back(component.get());
    for (Component* component : listeners) {
      auto* listener = dynamic_cast<TriggerListener*>(component);
      // Tested just before the call, so a listener switched off by an earlier one in this loop is
      // skipped.
      if (listener == nullptr || !component->IsActiveAndEnabled()) continue;
      if (contact.entered) {
        listener->OnTriggerEnter(*trigger);
      } else {
        listener->OnTriggerStay(*trigger);
      }
      // Only destruction ends the loop; a trigger that was merely disabled is still passed to the
      // body's remaining listeners.
      if (contact.trigger.Get() == nullptr) break;  // the trigger was destroyed by the handler
    }
  }
}

namespace {

// Physics values outside their range would break the solver rather than just look odd, so they
// are refused (the default stays) rather than clamped.

/// A vector with every component above zero, else the default and a log line.
void ReadPositiveSize(const nlohmann::json& j, std::string_view field, Vec3& out, ReadContext& ctx) {
  // Read into a copy that starts as the default, so a refused vector leaves out untouched as a
  // whole. A size of (1, 0, 2) keeps all three default components.
  Vec3 value = out;
  if (!ctx.Read(j, field, value)) return;
  if (value.x > 0.0f && value.y > 0.0f && value.z > 0.0f) {
    out = value;
  } else {
    ctx.Error(field, "every component must be above 0; default used");
  }
}

void ReadPositive(const nlohmann::json& j, std::string_view field, float& out, ReadContext& ctx) {
  float value = out;
  if (!ctx.Read(j, field, value)) return;
  // Written as a positive test so that NaN is refused too.
  if (value > 0.0f) {
    out = value;
  } else {
    ctx.Error(field, "must be above 0; default used");
  }
}

/// Reads a number in min ... max, else keeps the default with a log line.
template <typename N>
auto Within(N min, N max) {
  // The limits are captured by value because the returned reader is kept in a static table and
  // outlives this call. Both limits are themselves accepted.
  return [min, max](const nlohmann::json& j, std::string_view field, N& out, ReadContext& ctx) {
    N value = out;
    if (!ctx.Read(j, field, value)) return;
    if (value >= min && value <= max) {
      out = value;
    } else {
      char range[64];
      // The casts let one format serve whole and fractional limits: Within(1, 32) reports "must be
      // 1 ... 32; default used".
      std::snprintf(range, sizeof range, "must be %g ... %g; default used", static_cast<double>(min),
                    static_cast<double>(max));
      ctx.Error(field, range);
    }
  };
}

void ReadCollisionLayers(const nlohmann::json& j, std::string_view field, LayerMask& out, ReadContext& ctx) {
  std::vector<int> layers;
  if (!ctx.Read(j, field, layers)) return;
  LayerMask mask = 0;
  for (const int layer : layers) mask |= LayerBit(layer);
  // LayerBit gives 0 for a layer out of range, so the mask alone would hide a bad entry; the
  // second test refuses the whole list instead. [0, 8] gives 1 | 256 = 257, [0, 40] is refused,
  // and so is an empty list, whose mask is 0.
  if (mask != 0 && std::all_of(layers.begin(), layers.end(), [](int l) { return l >= 0 && l < 32; })) {
    out = mask;
  } else {
    ctx.Error(field, "must list layers 0 ... 31; default layers used");
  }
}

const FieldTable<RagdollSettings>& RagdollSettingsFields() {
  // Built once on first use and shared afterwards. Gravity has no range check, so any vector is
  // taken, including zero.
  static const FieldTable<RagdollSettings> table{
      Field("gravity", &RagdollSettings::gravity),
      Field("friction", &RagdollSettings::friction, Within(0.0f, 10.0f)),
      Field("restitution", &RagdollSettings::restitution, Within(0.0f, 1.0f)),
      Field("linearDamping", &RagdollSettings::linearDamping, Within(0.0f, 100.0f)),
      Field("angularDamping", &RagdollSettings::angularDamping, Within(0.0f, 100.0f)),
      Field("substeps", &RagdollSettings::substeps, Within(1, 32)),
      Field("collisionLayers", &RagdollSettings::collisionLayers, ReadCollisionLayers),
      Field("sleepSpeed", &RagdollSettings::sleepSpeed, Within(0.0f, 100.0f)),
      Field("sleepTime", &RagdollSettings::sleepTime, Within(0.0f, 100.0f)),
  };
  return table;
}

}  // namespace

const FieldTable<BoxVolume>& BoxVolume::Fields() {
  // The layer is held to 0 ... 31 because LayerBit has no bit for anything else.
  static const FieldTable<BoxVolume> table{
      Field("center", &BoxVolume::center),
      Field("size", &BoxVolume::size),
      Field("tag", &BoxVolume::tag),
      Field("isTrigger", &BoxVolume::isTrigger),
      Field("layer", &BoxVolume::layer, Within(0, 31)),
  };
  return table;
}

const FieldTable<RagdollPart>& RagdollPart::Fields() {
  // Size and mass must be above zero, whereas a swing limit of exactly 0 is accepted.
  static const FieldTable<RagdollPart> table{
      Field("size", &RagdollPart::size, ReadPositiveSize),
      Field("center", &RagdollPart::center),
      Field("mass", &RagdollPart::mass, ReadPositive),
      Field("swingLimit", &RagdollPart::swingLimit, Within(0.0f, 180.0f)),
  };
  return table;
}

const FieldTable<Ragdoll>& Ragdoll::Fields() {
  // The settings bring their own table, so its range checks apply to them here as well.
  static const FieldTable<Ragdoll> table{Field(&Ragdoll::settings, RagdollSettingsFields())};
  return table;
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxVolume>([](const nlohmann::json& j, BoxVolume& v, ReadContext& ctx) {
    // Enabled is the component's own switch, not a field of the box.
    bool enabled = true;
    // SetEnabled is called only when the value was read, so a template without it leaves the
    // volume's state alone.
    if (ctx.Read(j, "enabled", enabled)) v.SetEnabled(enabled);
  });
  registry.Register<KinematicBody>();
  registry.Register<RagdollPart>();
  registry.Register<Ragdoll>();
}

}  // namespace gv
