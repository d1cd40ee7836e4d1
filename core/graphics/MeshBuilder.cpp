#include "core/graphics/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/math/Mat4.h"

namespace gv {

namespace {
// Normals transform by the inverse scale; a flattened axis keeps no normal component along it.
float Inverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }

MeshVertex Blend(const MeshVertex& a, const MeshVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.normal, a.uv + (b.uv - a.uv) * t,
          Lerp(a.color, b.color, t)};
}

/// A convex polygon's corners, each with its s.
struct SlicedCorner {
  MeshVertex vertex;
  float s = 0.0f;
};
using Polygon = std::vector<SlicedCorner>;

/// The part of `in` on the kept side of the cut at s = cut (`keepAbove`: s >= cut).
void ClipAt(const Polygon& in, float cut, bool keepAbove, Polygon& out) {
  out.clear();
  const auto kept = [&](const SlicedCorner& c) { return keepAbove ? c.s >= cut : c.s <= cut; };
  for (size_t i = 0; i < in.size(); ++i) {
    const SlicedCorner& a = in[i];
    const SlicedCorner& b = in[(i + 1) % in.size()];
    if (kept(a)) out.push_back(a);
    if (kept(a) != kept(b) && a.s != b.s) {
      const float t = (cut - a.s) / (b.s - a.s);
      out.push_back({Blend(a.vertex, b.vertex, t), cut});
    }
  }
}
}  // namespace

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
  const Vec3 normal = (b - a).Cross(c - a).Normalized();
  // Degenerate slivers (a pole of a sphere, a zero-height wall) would only cost fill and z-fight.
  if (normal.SqrLength() == 0.0f) return;
  const auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({a, normal, uvA, color_});
  vertices_.push_back({b, normal, uvB, color_});
  vertices_.push_back({c, normal, uvC, color_});
  indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 uvA, Vec2 uvB, Vec2 uvC,
                          Vec2 uvD) {
  // Two triangles, so a quad that narrows to a point on one side (a profile meeting the floor)
  // keeps its good half.
  AddTriangle(a, b, c, uvA, uvB, uvC);
  AddTriangle(a, c, d, uvA, uvC, uvD);
}

void MeshBuilder::Append(const Mesh& mesh, const Vec3& offset, const Quat& rotation, const Vec3& scale) {
  const Mat4 placement = Mat4::TRS(offset, rotation, scale);
  // A mirroring scale turns the winding inside out; swap two corners to keep faces outward.
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const MeshVertex& v : mesh.Vertices()) {
    const Vec3 n =
        rotation
            .Rotate(Vec3{v.normal.x * Inverse(scale.x), v.normal.y * Inverse(scale.y), v.normal.z * Inverse(scale.z)})
            .Normalized();
    vertices_.push_back({placement.TransformPoint(v.position), n, v.uv, v.color * color_});
  }
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (mirrored) {
      indices_.insert(indices_.end(), {first + idx[i], first + idx[i + 2], first + idx[i + 1]});
    } else {
      indices_.insert(indices_.end(), {first + idx[i], first + idx[i + 1], first + idx[i + 2]});
    }
  }
}

void MeshBuilder::AppendSliced(const Mesh& mesh, const Vec3& along, float origin, float spacing) {
  const auto& vertices = mesh.Vertices();
  const auto& idx = mesh.Indices();
  Polygon face, half, strip;
  const auto emit = [this](const Polygon& polygon) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (const SlicedCorner& c : polygon) vertices_.push_back(c.vertex);
    for (uint32_t k = 1; k + 1 < polygon.size(); ++k) {
      indices_.insert(indices_.end(), {first, first + k, first + k + 1});
    }
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    face.clear();
    for (size_t k = 0; k < 3; ++k) {
      const MeshVertex& v = vertices[idx[i + k]];
      face.push_back({v, along.Dot(v.position) + origin});
    }
    const auto [lo, hi] = std::minmax({face[0].s, face[1].s, face[2].s});
    if (spacing <= 0.0f || hi <= lo) {
      emit(face);
      continue;
    }
    // Counted in whole strips, so the cuts of neighbouring faces fall on the same values of s.
    for (auto k = static_cast<int64_t>(std::floor(lo / spacing)); static_cast<float>(k) * spacing < hi; ++k) {
      ClipAt(face, static_cast<float>(k) * spacing, true, half);
      ClipAt(half, static_cast<float>(k + 1) * spacing, false, strip);
      if (strip.size() >= 3) emit(strip);
    }
  }
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
  auto mesh = std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace gv
