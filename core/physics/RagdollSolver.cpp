#include "core/physics/RagdollSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/math/MathUtil.h"
#include "core/math/Trig.h"

namespace gv {

namespace {

/// I⁻¹ · a for a part, with the inertia diagonal in its box frame.
Vec3 InverseInertiaTimes(const RigidPart& part, const Vec3& a) {
  const Vec3 local = part.rotation.Inverse().Rotate(a).Scale(part.inverseInertia);
  return part.rotation.Rotate(local);
}

/// Turns q by the small rotation vector w (radians about world axes): q += ½ [w, 0] q.
void Spin(Quat& q, const Vec3& w) {
  const Quat dq = Quat{w.x, w.y, w.z, 0.0f} * q;
  q = Quat{q.x + 0.5f * dq.x, q.y + 0.5f * dq.y, q.z + 0.5f * dq.z, q.w + 0.5f * dq.w}.Normalized();
}

/// How much a unit impulse along n at offset r moves the point: the generalised inverse mass.
float InverseMassAlong(const RigidPart& part, const Vec3& r, const Vec3& n) {
  const Vec3 rn = r.Cross(n);
  return part.inverseMass + rn.Dot(InverseInertiaTimes(part, rn));
}

/// A positional impulse at offset r from the part's centre.
void Push(RigidPart& part, const Vec3& impulse, const Vec3& r) {
  part.position += impulse * part.inverseMass;
  Spin(part.rotation, InverseInertiaTimes(part, r.Cross(impulse)));
}

/// A velocity impulse at offset r from the part's centre.
void Kick(RigidPart& part, const Vec3& impulse, const Vec3& r) {
  part.velocity += impulse * part.inverseMass;
  part.angularVelocity += InverseInertiaTimes(part, r.Cross(impulse));
}

Vec3 PointVelocity(const RigidPart& part, const Vec3& r) { return part.velocity + part.angularVelocity.Cross(r); }

/// For a point inside a box (in the box's frame): the axis of the nearest face, its outward sign
/// and the depth below it. Returns false for a point outside.
bool NearestFace(const Vec3& local, const Vec3& halfExtents, int& axis, float& sign, float& depth) {
  depth = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float below = halfExtents[i] - std::fabs(local[i]);
    if (below <= 0.0f) return false;
    if (below < depth) {
      depth = below;
      axis = i;
      sign = local[i] < 0.0f ? -1.0f : 1.0f;
    }
  }
  return true;
}

Vec3 Corner(const OrientedBox& box, int index) {
  const Vec3 h = box.halfExtents;
  return box.center + box.axes[0] * ((index & 1) ? h.x : -h.x) + box.axes[1] * ((index & 2) ? h.y : -h.y) +
         box.axes[2] * ((index & 4) ? h.z : -h.z);
}

bool IsFinite(const RigidPart& p) {
  return p.position.IsFinite() && p.velocity.IsFinite() && p.angularVelocity.IsFinite() &&
         std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
         std::isfinite(p.rotation.w);
}

}  // namespace

RigidPart RigidPart::Box(const Vec3& position, const Quat& rotation, const Vec3& size, float mass) {
  RigidPart part;
  part.position = position;
  part.rotation = rotation;
  part.previousPosition = position;
  part.previousRotation = rotation;
  part.halfExtents = Abs(size) * 0.5f;
  part.inverseMass = 1.0f / mass;
  const Vec3 s2 = size.Scale(size);
  part.inverseInertia = {12.0f / (mass * (s2.y + s2.z)), 12.0f / (mass * (s2.x + s2.z)),
                         12.0f / (mass * (s2.x + s2.y))};
  return part;
}

RagdollJoint RagdollJoint::Between(int parent, int child, const RigidPart& parentPart, const RigidPart& childPart,
                                   const Vec3& pivot, float swingLimit) {
  RagdollJoint joint;
  joint.parent = parent;
  joint.child = child;
  joint.anchorInParent = parentPart.rotation.Inverse().Rotate(pivot - parentPart.position);
  joint.anchorInChild = childPart.rotation.Inverse().Rotate(pivot - childPart.position);
  // The child's rest direction: from the pivot to its centre, or its own up when they coincide.
  Vec3 direction = (childPart.position - pivot).Normalized();
  if (direction.SqrLength() == 0.0f) direction = childPart.rotation.Rotate(Vec3::Up());
  joint.axisInParent = parentPart.rotation.Inverse().Rotate(direction);
  joint.axisInChild = childPart.rotation.Inverse().Rotate(direction);
  joint.swingLimit = swingLimit;
  return joint;
}

RagdollSolver::RagdollSolver(std::vector<RigidPart> parts, std::vector<RagdollJoint> joints,
                             const RagdollSettings& settings)
    : parts_(std::move(parts)), joints_(std::move(joints)), settings_(settings) {}

Aabb RagdollSolver::Bounds() const {
  Aabb box = Aabb::FromBounds(parts_.front().Shape().WorldBounds());
  for (const RigidPart& part : parts_) box = Aabb::Union(box, Aabb::FromBounds(part.Shape().WorldBounds()));
  return box;
}

void RagdollSolver::Translate(const Vec3& offset) {
  for (RigidPart& part : parts_) {
    part.position += offset;
    part.previousPosition += offset;
  }
}

bool RagdollSolver::Step(float dt, const std::vector<OrientedBox>& obstacles) {
  if (resting_ || parts_.empty() || !(dt > 0.0f)) return true;
  const std::vector<RigidPart> before = parts_;
  std::vector<Aabb> obstacleBounds;
  obstacleBounds.reserve(obstacles.size());
  for (const OrientedBox& obstacle : obstacles) obstacleBounds.push_back(Aabb::FromBounds(obstacle.WorldBounds()));

  const int substeps = std::clamp(settings_.substeps, 1, 32);
  const float h = dt / static_cast<float>(substeps);
  for (int i = 0; i < substeps; ++i) Substep(h, obstacles, obstacleBounds);

  if (!std::all_of(parts_.begin(), parts_.end(), IsFinite)) {
    parts_ = before;
    for (RigidPart& part : parts_) part.velocity = part.angularVelocity = Vec3{};
    resting_ = true;
    return false;
  }
  UpdateRest(dt, before);
  return true;
}

void RagdollSolver::Substep(float h, const std::vector<OrientedBox>& obstacles,
                            const std::vector<Aabb>& obstacleBounds) {
  // 1. Predict: gravity, then move by the velocities.
  for (RigidPart& part : parts_) {
    part.previousPosition = part.position;
    part.previousRotation = part.rotation;
    part.velocity += settings_.gravity * h;
    part.position += part.velocity * h;
    Spin(part.rotation, part.angularVelocity * h);
  }
  // 2. Meet the joints, then the contacts found at the predicted poses.
  FindContacts(obstacles, obstacleBounds);
  for (const RagdollJoint& joint : joints_) {
    SolveJoint(joint);
    SolveSwing(joint);
  }
  for (Contact& contact : contacts_) SolveContact(contact);
  // 3. Velocities from the motion of the substep.
  for (RigidPart& part : parts_) {
    part.velocity = (part.position - part.previousPosition) / h;
    const Quat turn = part.rotation * part.previousRotation.Inverse();
    const float sign = turn.w < 0.0f ? -1.0f : 1.0f;
    part.angularVelocity = Vec3{turn.x, turn.y, turn.z} * (2.0f * sign / h);
  }
  // 4. Bounce and sliding friction on the contacts that pushed, then damping.
  for (const Contact& contact : contacts_) SolveContactVelocity(contact, h);
  const float linearKeep = std::max(0.0f, 1.0f - settings_.linearDamping * h);
  const float angularKeep = std::max(0.0f, 1.0f - settings_.angularDamping * h);
  for (RigidPart& part : parts_) {
    part.velocity *= linearKeep;
    part.angularVelocity *= angularKeep;
  }
}

void RagdollSolver::FindContacts(const std::vector<OrientedBox>& obstacles, const std::vector<Aabb>& obstacleBounds) {
  contacts_.clear();
  for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
    const OrientedBox mover = parts_[i].Shape();
    const Aabb moverBounds = Aabb::FromBounds(mover.WorldBounds());
    for (size_t k = 0; k < obstacles.size(); ++k) {
      if (!moverBounds.Overlaps(obstacleBounds[k])) continue;
      AddCornerContacts(i, mover, obstacles[k]);
      AddObstacleCornerContacts(i, mover, obstacles[k]);
    }
  }
}

void RagdollSolver::AddCornerContacts(int part, const OrientedBox& mover, const OrientedBox& obstacle) {
  const RigidPart& p = parts_[part];
  for (int c = 0; c < 8; ++c) {
    const Vec3 corner = Corner(mover, c);
    int axis = 0;
    float sign = 1.0f;
    float depth = 0.0f;
    if (!NearestFace(obstacle.ToLocal(corner), obstacle.halfExtents, axis, sign, depth)) continue;
    const Vec3 normal = obstacle.axes[axis] * sign;
    const Vec3 r = corner - p.position;
    contacts_.push_back({part, mover.ToLocal(corner), normal, corner + normal * depth,
                         PointVelocity(p, r).Dot(normal)});
  }
}

void RagdollSolver::AddObstacleCornerContacts(int part, const OrientedBox& mover, const OrientedBox& obstacle) {
  // An edge of a thin rail can cut into a limb without any corner of the limb inside the rail.
  const RigidPart& p = parts_[part];
  for (int c = 0; c < 8; ++c) {
    const Vec3 corner = Corner(obstacle, c);
    const Vec3 local = mover.ToLocal(corner);
    int axis = 0;
    float sign = 1.0f;
    float depth = 0.0f;
    if (!NearestFace(local, mover.halfExtents, axis, sign, depth)) continue;
    const Vec3 normal = mover.axes[axis] * -sign;
    const Vec3 r = corner - p.position;
    contacts_.push_back({part, local, normal, corner + normal * depth, PointVelocity(p, r).Dot(normal)});
  }
}

void RagdollSolver::SolveJoint(const RagdollJoint& joint) {
  RigidPart& a = parts_[joint.parent];
  RigidPart& b = parts_[joint.child];
  const Vec3 ra = a.rotation.Rotate(joint.anchorInParent);
  const Vec3 rb = b.rotation.Rotate(joint.anchorInChild);
  const Vec3 gap = (b.position + rb) - (a.position + ra);
  const float length = gap.Length();
  if (length < 1e-7f) return;
  const Vec3 n = gap / length;
  const float w = InverseMassAlong(a, ra, n) + InverseMassAlong(b, rb, n);
  if (w <= 0.0f) return;
  const Vec3 impulse = n * (length / w);
  Push(a, impulse, ra);
  Push(b, -impulse, rb);
}

void RagdollSolver::SolveSwing(const RagdollJoint& joint) {
  if (joint.swingLimit >= static_cast<float>(trig::kPi)) return;
  RigidPart& a = parts_[joint.parent];
  RigidPart& b = parts_[joint.child];
  const Vec3 restAxis = a.rotation.Rotate(joint.axisInParent);
  const Vec3 axis = b.rotation.Rotate(joint.axisInChild);
  const float angle = static_cast<float>(trig::Acos(restAxis.Dot(axis)));
  if (angle <= joint.swingLimit) return;
  Vec3 turnAxis = restAxis.Cross(axis);
  const float length = turnAxis.Length();
  if (length < 1e-6f) {
    // Folded straight back: turn about any axis across the rest direction.
    turnAxis = restAxis.Cross(std::fabs(restAxis.x) < 0.9f ? Vec3::Right() : Vec3::Up()).Normalized();
  } else {
    turnAxis = turnAxis / length;
  }
  const float w = turnAxis.Dot(InverseInertiaTimes(a, turnAxis)) + turnAxis.Dot(InverseInertiaTimes(b, turnAxis));
  if (w <= 0.0f) return;
  const Vec3 impulse = turnAxis * ((angle - joint.swingLimit) / w);
  Spin(a.rotation, InverseInertiaTimes(a, impulse));
  Spin(b.rotation, InverseInertiaTimes(b, -impulse));
}

void RagdollSolver::SolveContact(Contact& contact) {
  RigidPart& part = parts_[contact.part];
  const Vec3 r = part.rotation.Rotate(contact.localPoint);
  const Vec3 point = part.position + r;
  const float below = (contact.target - point).Dot(contact.normal);
  if (below <= 0.0f) return;
  const float w = InverseMassAlong(part, r, contact.normal);
  const float normalImpulse = below / w;
  Push(part, contact.normal * normalImpulse, r);
  contact.pushed = normalImpulse;

  // Static friction: undo the sideways slip of the point over the substep, within the Coulomb
  // cone of the push just given.
  const Vec3 r2 = part.rotation.Rotate(contact.localPoint);
  const Vec3 previous = part.previousPosition + part.previousRotation.Rotate(contact.localPoint);
  const Vec3 moved = (part.position + r2) - previous;
  const Vec3 slip = moved - contact.normal * moved.Dot(contact.normal);
  const float slipLength = slip.Length();
  if (slipLength < 1e-7f) return;
  const Vec3 tangent = slip / slipLength;
  const float wt = InverseMassAlong(part, r2, tangent);
  const float frictionImpulse = std::min(slipLength / wt, settings_.friction * normalImpulse);
  Push(part, tangent * -frictionImpulse, r2);
}

void RagdollSolver::SolveContactVelocity(const Contact& contact, float h) {
  if (contact.pushed <= 0.0f) return;
  RigidPart& part = parts_[contact.part];
  const Vec3 r = part.rotation.Rotate(contact.localPoint);
  const Vec3 v = PointVelocity(part, r);
  const float vn = v.Dot(contact.normal);
  // Slow impacts do not bounce: a resting part would jitter on the speed gravity gives it in one
  // substep.
  const float bounceFloor = 2.0f * settings_.gravity.Length() * h;
  const float wanted = contact.normalSpeed < -bounceFloor ? -settings_.restitution * contact.normalSpeed : 0.0f;
  const float w = InverseMassAlong(part, r, contact.normal);
  Kick(part, contact.normal * ((wanted - vn) / w), r);

  // Sliding friction: take away tangential speed up to μ times the normal force of the substep.
  const Vec3 v2 = PointVelocity(part, r);
  const Vec3 sliding = v2 - contact.normal * v2.Dot(contact.normal);
  const float speed = sliding.Length();
  if (speed < 1e-7f) return;
  const Vec3 tangent = sliding / speed;
  const float wt = InverseMassAlong(part, r, tangent);
  const float brake = std::min(speed / wt, settings_.friction * contact.pushed / h);
  Kick(part, tangent * -brake, r);
}

void RagdollSolver::UpdateRest(float dt, const std::vector<RigidPart>& before) {
  // Judged by how far the parts got over the whole step: a part resting on the course trembles
  // within a substep but goes nowhere.
  float fastest = 0.0f;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const RigidPart& part = parts_[i];
    const Quat turn = part.rotation * before[i].rotation.Inverse();
    const float turned = 2.0f * Vec3{turn.x, turn.y, turn.z}.Length();
    const float moved = (part.position - before[i].position).Length() + turned * part.halfExtents.Length();
    fastest = std::max(fastest, moved / dt);
  }
  stillTime_ = fastest < settings_.sleepSpeed ? stillTime_ + dt : 0.0f;
  if (stillTime_ < settings_.sleepTime) return;
  resting_ = true;
  for (RigidPart& part : parts_) part.velocity = part.angularVelocity = Vec3{};
}

}  // namespace gv
