#include "core/graphics/MeshBuilder.h"

#include "core/math/Mat4.h"

namespace gv {

namespace {
// Normals transform by the inverse scale; a flattened axis keeps no normal component along it.
float Inverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }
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

std::shared_ptr<const Mesh> MeshBuilder::Build() {
  auto mesh = std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace gv
