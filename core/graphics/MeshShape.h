#pragma once

#include <memory>
#include <string_view>
#include <tuple>

#include "core/graphics/Mesh.h"

namespace gv {

enum class MeshShapeKind {
  Box = 0,       ///< centred box of `size`
  Wedge = 1,     ///< ramp of `size`, centred, rising from its low front edge (-z) to its high back face (+z)
  Cylinder = 2,  ///< centred, `radius`, `height` along `axis` (rails run along z, coins face z)
  QuarterPipe =
      3,         ///< solid quarter pipe: foot edge at the local origin, concave curve of radius size.x rising toward +x
                 ///< (toward -x when `mirrored`), vertical wall up to size.y, flat coping of `thickness`, depth size.z
  LoopRing = 4,  ///< ring in the y-z plane around the origin: inner `radius`, wall `thickness`, width size.x
  Sphere = 5,    ///< centred, `radius`
  Plane = 6,     ///< flat quad at y = 0 facing up, size.x by size.z
};

/// A procedural shape by its parameters. Equal descriptions give the same shared Mesh (see
/// MeshShapes::Get), so every coin or course block of one size is one batch for the renderer.
/// Texture coordinates are in local units (1 = one unit of length), so a texture keeps its scale
/// on blocks of any size.
struct MeshShape {
  MeshShapeKind kind = MeshShapeKind::Box;
  Vec3 size{1.0f, 1.0f, 1.0f};  ///< box, wedge, plane and quarter-pipe dimensions; loop-ring width in x
  float radius = 0.5f;          ///< cylinder, sphere and loop-ring inner radius
  float height = 1.0f;          ///< cylinder length along its axis
  float thickness = 0.4f;       ///< loop-ring wall and quarter-pipe coping
  int segments = 16;            ///< facets around a full circle (clamped to 3 ... 128)
  int axis = 1;                 ///< cylinder axis: 0 x, 1 y, 2 z
  bool mirrored = false;        ///< quarter pipe rises toward -x

  auto Tied() const {
    return std::tie(kind, size.x, size.y, size.z, radius, height, thickness, segments, axis, mirrored);
  }
  bool operator<(const MeshShape& o) const { return Tied() < o.Tied(); }
  bool operator==(const MeshShape& o) const { return Tied() == o.Tied(); }
};

/// Builds and caches the procedural shapes.
class MeshShapes {
 public:
  /// The shared mesh of this shape, built on first use. Bad parameters (sizes at or below zero,
  /// a wrong axis) are logged and replaced by sane ones.
  static std::shared_ptr<const Mesh> Get(const MeshShape& shape);
  /// Builds the mesh without caching.
  static std::shared_ptr<const Mesh> Build(MeshShape shape);

  static std::shared_ptr<const Mesh> Box(const Vec3& size);
  static std::shared_ptr<const Mesh> Wedge(const Vec3& size);
  static std::shared_ptr<const Mesh> Cylinder(float radius, float height, int axis = 1, int segments = 16);
  static std::shared_ptr<const Mesh> Sphere(float radius, int segments = 16);
  static std::shared_ptr<const Mesh> Plane(float sizeX, float sizeZ);

  /// Names used by authored content: "box", "wedge", "cylinder", "quarterPipe", "loopRing",
  /// "sphere", "plane"; false for anything else.
  static bool KindFromName(std::string_view name, MeshShapeKind& out);
};

}  // namespace gv
