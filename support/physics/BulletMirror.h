#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/Layers.h"
#include "core/physics/OrientedBox.h"

class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btCollisionObject;
class btCollisionShape;
class btTriangleMesh;

namespace gv {

class BoxVolume;

/// The same boxes in a Bullet collision world (dynamic AABB tree broad phase, zero collision
/// margin so that shapes are exactly our boxes), for cross-checks and benchmarks. Layers map to
/// Bullet's collision filter groups. Only tests and benchmarks link Bullet.
class BulletMirror {
 public:
  struct Hit {
    const BoxVolume* volume;
    float distance;
  };

  /// Boxes: Bullet's box shapes, what a game would use. Meshes: each box as twelve triangles,
  /// for rays: Bullet casts rays against convex shapes only to about 0.01 units, against
  /// triangles exactly.
  enum class Shapes { Boxes, Meshes };

  /// Mirrors the volumes as they stand now (world boxes, layers).
  explicit BulletMirror(const std::vector<BoxVolume*>& volumes, Shapes shapes = Shapes::Boxes);
  ~BulletMirror();
  BulletMirror(const BulletMirror&) = delete;
  BulletMirror& operator=(const BulletMirror&) = delete;

  /// Nearest volume a ray enters within length.
  std::optional<Hit> Raycast(const Vec3& origin, const Vec3& unitDirection, float length,
                             LayerMask mask = kAllLayers) const;
  /// Every volume a ray crosses within length (unordered).
  int RaycastAll(const Vec3& origin, const Vec3& unitDirection, float length, LayerMask mask = kAllLayers) const;
  /// Nearest volume a box meets moving along the direction over length.
  std::optional<Hit> Sweep(const OrientedBox& box, const Vec3& unitDirection, float length,
                           LayerMask mask = kAllLayers) const;
  /// Every volume a moving box meets within length (unordered).
  int SweepAll(const OrientedBox& box, const Vec3& unitDirection, float length, LayerMask mask = kAllLayers) const;

 private:
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  btCollisionShape* BoxShape(const Vec3& halfExtents);
  btCollisionShape* MeshShape(const Vec3& halfExtents);

  std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace gv
