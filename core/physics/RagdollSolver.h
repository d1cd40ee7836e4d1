#pragma once

#include <vector>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/physics/Aabb.h"
#include "core/physics/Layers.h"
#include "core/physics/OrientedBox.h"

namespace gv {

/// What designers tune on a rag doll; plain data with one default each.
struct RagdollSettings {
  Vec3 gravity{0.0f, -40.0f, 0.0f};  ///< units/s², world space
  float friction = 0.6f;              ///< Coulomb coefficient against the course (0: ice)
  float restitution = 0.15f;          ///< bounce of the normal speed (0 ... 1)
  float linearDamping = 0.2f;         ///< per second; 0 keeps every bit of speed in the air
  float angularDamping = 1.0f;        ///< per second
  int substeps = 8;                   ///< solver passes per fixed step (1 ... 32)
  LayerMask collisionLayers = LayerBit(kLayerDefault);  ///< solid volumes the parts land on
  float sleepSpeed = 0.25f;           ///< units/s at the parts' corners under which a part is still
  float sleepTime = 0.4f;             ///< seconds every part must stay still before the doll rests
};

/// One rigid box of a rag doll, in world space.
struct RigidPart {
  Vec3 position;         ///< centre of the box (its centre of mass)
  Quat rotation;         ///< box axes; also the rotation of the bone it drives
  Vec3 velocity;         ///< units/s
  Vec3 angularVelocity;  ///< radians/s about world axes
  Vec3 halfExtents;
  float inverseMass = 1.0f;
  Vec3 inverseInertia;  ///< about the box axes
  Vec3 previousPosition;
  Quat previousRotation;

  /// A box of full size `size` and the given mass at rest.
  static RigidPart Box(const Vec3& position, const Quat& rotation, const Vec3& size, float mass);
  OrientedBox Shape() const { return OrientedBox::Rotated(position, halfExtents, rotation); }
};

/// A ball joint between two parts with a cone limit on how far the child swings from its rest
/// direction relative to the parent.
struct RagdollJoint {
  int parent = 0;
  int child = 0;
  Vec3 anchorInParent;  ///< the pivot in the parent's box frame
  Vec3 anchorInChild;   ///< the same pivot in the child's box frame
  Vec3 axisInParent;    ///< the child's rest direction, in the parent's frame (unit)
  Vec3 axisInChild;     ///< the same direction in the child's frame (unit)
  float swingLimit = 1.0f;  ///< radians; π or more leaves the swing free

  /// The joint of two parts as they stand now, pivoting at `pivot` (world).
  static RagdollJoint Between(int parent, int child, const RigidPart& parentPart, const RigidPart& childPart,
                              const Vec3& pivot, float swingLimit);
};

/// Steps rigid parts joined by ball joints against static boxes, by extended position-based
/// dynamics: each fixed step is split into substeps that predict positions, move them to meet the
/// joints and contacts, and derive the velocities from the motion. Contacts are the corners of one
/// box inside the other, pushed out along the face nearest to them, with Coulomb friction; parts
/// of one doll do not collide with each other. Everything runs in a fixed order on floats with our
/// own trigonometry, so a step gives the same bits on every platform.
class RagdollSolver {
 public:
  RagdollSolver(std::vector<RigidPart> parts, std::vector<RagdollJoint> joints, const RagdollSettings& settings);

  /// Advances dt seconds against the obstacles (world boxes that do not move during the step).
  /// Returns false, leaving the parts as they were and at rest, if the step produced a value
  /// that is not finite.
  bool Step(float dt, const std::vector<OrientedBox>& obstacles);
  /// Moves every part by offset (the course scrolled); a resting doll stays at rest.
  void Translate(const Vec3& offset);

  /// True once every part has stayed still for the settings' sleep time; the doll is then
  /// no longer simulated.
  bool IsResting() const { return resting_; }
  const std::vector<RigidPart>& Parts() const { return parts_; }
  const RagdollSettings& Settings() const { return settings_; }
  /// The world box around every part.
  Aabb Bounds() const;

 private:
  struct Contact {
    int part;
    Vec3 localPoint;    ///< on the part, in its box frame
    Vec3 normal;        ///< world; the way the part must move
    Vec3 target;        ///< world; where the point must reach along the normal
    float normalSpeed;  ///< of the point along the normal before the substep's solve
    float pushed = 0;   ///< the normal correction applied, in impulse units (0: not touching)
  };

  void Substep(float h, const std::vector<OrientedBox>& obstacles, const std::vector<Aabb>& obstacleBounds);
  void FindContacts(const std::vector<OrientedBox>& obstacles, const std::vector<Aabb>& obstacleBounds);
  void AddCornerContacts(int part, const OrientedBox& mover, const OrientedBox& obstacle);
  void AddObstacleCornerContacts(int part, const OrientedBox& mover, const OrientedBox& obstacle);
  void SolveJoint(const RagdollJoint& joint);
  void SolveSwing(const RagdollJoint& joint);
  void SolveContact(Contact& contact);
  void SolveContactVelocity(const Contact& contact, float h);
  void UpdateRest(float dt, const std::vector<RigidPart>& before);

  std::vector<RigidPart> parts_;
  std::vector<RagdollJoint> joints_;
  RagdollSettings settings_;
  std::vector<Contact> contacts_;
  float stillTime_ = 0.0f;
  bool resting_ = false;
};

}  // namespace gv
