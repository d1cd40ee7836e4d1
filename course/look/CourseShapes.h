#pragma once

#include <memory>
#include <tuple>

#include "core/graphics/Mesh.h"
#include "core/math/Vec3.h"

namespace gv {

/// A solid quarter pipe: its foot edge at the local origin, a concave curve of radius size.x rising
/// toward +x (toward -x when `mirrored`), a vertical wall up to size.y, a flat coping of
/// `thickness` and a depth of size.z along z.
struct QuarterPipeShape {
  Vec3 size{1.0f, 1.0f, 1.0f};
  float thickness = 0.4f;  ///< width of the coping
  int segments = 16;       ///< facets a full circle would have (the curve gets a quarter of them)
  bool mirrored = false;

  auto Tied() const { return std::tie(size.x, size.y, size.z, thickness, segments, mirrored); }
  bool operator<(const QuarterPipeShape& o) const { return Tied() < o.Tied(); }
};

/// A ring in the y-z plane around the origin, the loop's track: inner `radius`, a wall of
/// `thickness` outside it, `width` across along x.
struct LoopRingShape {
  float width = 1.0f;
  float radius = 0.5f;
  float thickness = 0.4f;
  int segments = 16;  ///< facets around the ring

  auto Tied() const { return std::tie(width, radius, thickness, segments); }
  bool operator<(const LoopRingShape& o) const { return Tied() < o.Tied(); }
};

/// The course's curved pieces, built in code. Equal descriptions give the same shared mesh, so
/// every pipe or loop of one size is one batch; texture coordinates are in local units as on the
/// generic shapes. Sizes at or below zero are logged and replaced by sane ones.
class CourseShapes {
 public:
  static std::shared_ptr<const Mesh> QuarterPipe(const QuarterPipeShape& shape);
  static std::shared_ptr<const Mesh> LoopRing(const LoopRingShape& shape);
};

}  // namespace gv
