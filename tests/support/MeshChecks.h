#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "core/graphics/Mesh.h"

namespace gv::testing {

/// Every triangle of `mesh` winds counter-clockwise around its normal (seen from the side it
/// shows) and has a unit normal; on a convex shape every face also looks away from `inside`.
inline void ExpectFacesWindAroundTheirNormals(const Mesh& mesh, const std::optional<Vec3>& inside = std::nullopt) {
  ASSERT_GT(mesh.TriangleCount(), 0u);
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    const Vec3 winding = (b.position - a.position).Cross(c.position - a.position);
    EXPECT_GT(winding.Dot(a.normal), 0.0f) << "triangle " << i / 3 << " winds against its normal";
    EXPECT_NEAR(a.normal.Length(), 1.0f, 1e-4f);
    if (inside) {
      const Vec3 faceCentre = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT((faceCentre - *inside).Dot(a.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
  }
}

inline void ExpectBoundsSize(const Mesh& mesh, const Vec3& size) {
  const Vec3 actual = mesh.LocalBounds().Size();
  EXPECT_NEAR(actual.x, size.x, 1e-3f);
  EXPECT_NEAR(actual.y, size.y, 1e-3f);
  EXPECT_NEAR(actual.z, size.z, 1e-3f);
}

}  // namespace gv::testing
