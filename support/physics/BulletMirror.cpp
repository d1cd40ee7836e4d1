/*
 * Copies box volumes into a Bullet collision world and answers ray and box sweep queries from it.
 * The constructor gives each volume a collision object with a box or triangle shape, its
 * placement, its layer bits as filter group and a pointer back to the volume. Queries build the
 * end point from direction and length, let Bullet filter by the mask, and turn the result into a
 * volume with a distance, or into a count. The world holds plain pointers, so the mirror's own
 * lists keep objects, shapes and meshes alive.
 */
#include "support/physics/BulletMirror.h"

#include <btBulletCollisionCommon.h>

#include "core/physics/BoxVolume.h"

namespace gv {

namespace {

btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }

// btMatrix3x3 takes its numbers row by row, so the box's axes are laid out as columns. With
// axes[0] = (0, 0, -1) the first column is 0, 0, -1, and the local point (1, 0, 0) turns to (0, 0,
// -1).
btTransform PlacementOf(const OrientedBox& box) {
  const btMatrix3x3 basis(box.axes[0].x, box.axes[1].x, box.axes[2].x, box.axes[0].y, box.axes[1].y, box.axes[2].y,
                          box.axes[0].z, box.axes[1].z, box.axes[2].z);
  return btTransform(basis, ToBullet(box.center));
}

/// Bullet's filter groups are signed ints; every bit of our mask is a layer.
int FilterOf(LayerMask mask) { return static_cast<int>(mask); }

// The cast relies on the constructor having stored a BoxVolume pointer in each object. The volume
// is borrowed and must still exist when a caller uses the hit.
const BoxVolume* VolumeOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<const BoxVolume*>(object->getUserPointer()) : nullptr;
}

struct CountingSweep final : btCollisionWorld::ConvexResultCallback {
  int hits = 0;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
    ++hits;
    return m_closestHitFraction;  // keep the full length: every hit counts
  }
};

}  // namespace

// The dispatcher needs the configuration, and the world needs all three parts before it. The
// header declares them in this order, which is also the order they are built in.
BulletMirror::BulletMirror(const std::vector<BoxVolume*>& volumes, Shapes shapes)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())) {
  for (BoxVolume* volume : volumes) {
    const OrientedBox box = volume->WorldBox();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes == Shapes::Boxes ? BoxShape(box.halfExtents) : MeshShape(box.halfExtents));
    object->setWorldTransform(PlacementOf(box));
    object->setUserPointer(volume);
    // The shape and placement are set by now, as Bullet computes the object's bounds when it is
    // added. The mask of -1 accepts every query, which leaves the choice to the query's own mask:
    // a volume with bit 8 is met by mask 12 but not by mask 4.
    world_->addCollisionObject(object.get(), FilterOf(volume->LayerBitMask()), -1);
    objects_.push_back(std::move(object));
  }
  world_->updateAabbs();
}

btCollisionShape* BulletMirror::BoxShape(const Vec3& halfExtents) {
  auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
  shape->setMargin(0);
  // The collision object keeps a plain pointer to its shape, so shapes_ owns it. The pointer stays
  // valid as the list grows.
  shapes_.push_back(std::move(shape));
  return shapes_.back().get();
}

btCollisionShape* BulletMirror::MeshShape(const Vec3& h) {
  auto mesh = std::make_unique<btTriangleMesh>();
  // The corner's number holds its signs: bit 0 is x, bit 1 is y and bit 2 is z. Corner 5 (binary
  // 101) is therefore +x, -y, +z.
  const btVector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
  // Each row walks round one face, so the cut from its first to its third corner gives two
  // triangles: 0, 1, 3, 2 becomes 0-1-3 and 0-3-2.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
  for (const auto& f : faces) {
    mesh->addTriangle(c[f[0]], c[f[1]], c[f[2]]);
    mesh->addTriangle(c[f[0]], c[f[2]], c[f[3]]);
  }
  // The shape builds its tree from the triangles here, so they must all be in already. It goes on
  // reading the mesh, which meshes_ therefore keeps.
  shapes_.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true));
  meshes_.push_back(std::move(mesh));
  return shapes_.back().get();
}

BulletMirror::~BulletMirror() {
  // Members are destroyed in reverse order, objects before the world, so the world has to let go
  // of them first.
  for (auto& object : objects_) world_->removeCollisionObject(object.get());
}

std::optional<BulletMirror::Hit> BulletMirror::Raycast(const Vec3& origin, const Vec3& unitDirection, float length,
                                                       LayerMask mask) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unitDirection * length);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  result.m_collisionFilterMask = FilterOf(mask);
  // Bullet also tests the query's group against the object's mask; all bits set means this side
  // never rejects.
  result.m_collisionFilterGroup = -1;
  world_->rayTest(from, to, result);
  if (!result.hasHit()) return std::nullopt;
  // The fraction runs from 0 to 1 along the ray: 0.25 of length 20 is a distance of 5. This holds
  // only for a direction of length 1.
  return Hit{VolumeOf(result.m_collisionObject), result.m_closestHitFraction * length};
}

int BulletMirror::RaycastAll(const Vec3& origin, const Vec3& unitDirection, float length, LayerMask mask) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unitDirection * length);
  btCollisionWorld::AllHitsRayResultCallback result(from, to);
  result.m_collisionFilterMask = FilterOf(mask);
  result.m_collisionFilterGroup = -1;
  world_->rayTest(from, to, result);
  return result.m_collisionObjects.size();
}

std::optional<BulletMirror::Hit> BulletMirror::Sweep(const OrientedBox& box, const Vec3& unitDirection, float length,
                                                     LayerMask mask) const {
  btBoxShape shape(ToBullet(box.halfExtents));
  shape.setMargin(0);
  const btTransform from = PlacementOf(box);
  // The rotation is shared and only the origin moves, so the box slides without turning and the
  // distance is how far its centre travels.
  btTransform to = from;
  to.setOrigin(ToBullet(box.center + unitDirection * length));
  btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
  result.m_collisionFilterMask = FilterOf(mask);
  result.m_collisionFilterGroup = -1;
  world_->convexSweepTest(&shape, from, to, result);
  if (!result.hasHit()) return std::nullopt;
  return Hit{VolumeOf(result.m_hitCollisionObject), result.m_closestHitFraction * length};
}

int BulletMirror::SweepAll(const OrientedBox& box, const Vec3& unitDirection, float length, LayerMask mask) const {
  btBoxShape shape(ToBullet(box.halfExtents));
  shape.setMargin(0);
  const btTransform from = PlacementOf(box);
  btTransform to = from;
  to.setOrigin(ToBullet(box.center + unitDirection * length));
  CountingSweep result;
  result.m_collisionFilterMask = FilterOf(mask);
  result.m_collisionFilterGroup = -1;
  world_->convexSweepTest(&shape, from, to, result);
  return result.hits;
}

}  // namespace gv
