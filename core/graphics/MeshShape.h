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
  Sphere = 5,    ///< centred, `radius`
  Plane = 6,     ///< flat quad at y = 0 facing up, size.x by size.z
};

/// A generic procedural shape by its parameters. Equal descriptions give the same shared Mesh (see
/// MeshShapes::Get), so every coin or course block of one size is one batch for the renderer.
/// Texture coordinates are in local units (1 = one unit of length), so a texture keeps its scale
/// on blocks of any size. A game's own shapes are built with a MeshBuilder and named to content
/// through LookNames.
struct MeshShape {
  MeshShapeKind kind = MeshShapeKind::Box;
  Vec3 size{1.0f, 1.0f, 1.0f};  ///< box, wedge and plane dimensions
  float radius = 0.5f;          ///< cylinder and sphere radius
  float height = 1.0f;          ///< cylinder length along its axis
  int segments = 16;            ///< facets around a full circle (clamped to 3 ... 128)
  int axis = 1;                 ///< cylinder axis: 0 x, 1 y, 2 z

  auto Tied() const { return std::tie(kind, size.x, size.y, size.z, radius, height, segments, axis); }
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

  /// A size a shape needs above zero: `value` when it is, else `fallback` with a log line naming
  /// `what`. Shared by every builder of shapes so bad sizes read alike.
  static float CheckedSize(float value, float fallback, std::string_view what);
  /// Facets around a full circle, clamped to 3 ... 128.
  static int CheckedSegments(int segments);
};

}  // namespace gv
