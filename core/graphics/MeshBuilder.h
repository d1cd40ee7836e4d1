#pragma once

#include <memory>
#include <vector>

#include "core/graphics/Mesh.h"
#include "core/math/Quat.h"

namespace gv {

/// Collects flat-shaded faces for a Mesh. Each face gets its own corners and the normal of its
/// plane, taken from the winding: corners are given counter-clockwise seen from the side the face
/// shows (right-hand rule around the outward normal).
class MeshBuilder {
 public:
  /// Colour given to the corners of the faces added from now on.
  void SetColor(const Color& color) { color_ = color; }

  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 uvA, Vec2 uvB, Vec2 uvC);
  /// A four-cornered face a, b, c, d (counter-clockwise), split along a-c; each half keeps the
  /// normal of its own plane.
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD);
  /// Adds every face of another mesh, each corner transformed by `placement` (its normal by the
  /// rotation part). Meshes built in code are assembled from shapes this way. A zero scale on an
  /// axis flattens the part.
  void Append(const Mesh& mesh, const Vec3& offset, const Quat& rotation = {}, const Vec3& scale = Vec3::One());

  /// Adds every face of `mesh` as it is, cut into strips wherever s = along · position + origin
  /// crosses a multiple of `spacing` (corners on a cut are shared by the strips on both sides).
  /// A shader that moves vertices by a curve of s (the curved world bends by distance along the
  /// course) then bends a long face along that curve instead of only at its far corners. Corner
  /// attributes are blended linearly along each cut edge; a spacing at or below zero copies the
  /// faces uncut.
  void AppendSliced(const Mesh& mesh, const Vec3& along, float origin, float spacing);

  bool Empty() const { return indices_.empty(); }
  std::shared_ptr<const Mesh> Build();

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Color color_ = Color::White();
};

}  // namespace gv
