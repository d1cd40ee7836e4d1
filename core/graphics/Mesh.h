#pragma once

#include <cstdint>
#include <vector>

#include "core/math/Bounds.h"
#include "core/math/Color.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"

namespace gv {

/// One corner of a triangle. Meshes are flat shaded: corners of different faces are not shared,
/// so every face keeps its own normal.
struct MeshVertex {
  Vec3 position;  ///< local space
  Vec3 normal;    ///< local space, unit length, pointing out of the face
  Vec2 uv;        ///< texture coordinates, in texture repeats
  Color color;    ///< multiplied with the material colour (lets one mesh carry several colours)
};

/// Triangle geometry, immutable once built, shared by every drawer that shows it. Triangles wind
/// counter-clockwise around their outward normal (right-hand rule). Each mesh has a process-wide
/// id so the renderer can batch drawers of the same mesh and cache its GPU copy.
class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  uint64_t Id() const { return id_; }
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  /// Box around every vertex, local space; an empty mesh has zero bounds at the origin.
  const Bounds& LocalBounds() const { return bounds_; }

 private:
  uint64_t id_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace gv
