#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/graphics/Material.h"
#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/math/Quat.h"

namespace gv {

class Node;

/// One look assembled from many parts: parts are merged into one mesh per material, so a piece
/// costs one drawer per material however detailed it is, and every copy of its template shares
/// those meshes (one instanced batch each for the renderer). Parts carry their own tint as vertex
/// colour, which multiplies the material colour.
class MeshSet {
 public:
  /// Parts added from now on go into the mesh drawn with `material` on `layer`; materials are told
  /// apart by `name`.
  MeshSet& Use(const std::string& name, const Material& material, int layer);
  /// Tint of the parts added from now on (white: the material's colour as it is).
  MeshSet& Tint(const Color& color);

  /// A mesh placed in the dressed node's space.
  MeshSet& Add(const Mesh& mesh, const Vec3& position, const Quat& rotation = {}, const Vec3& scale = Vec3::One());
  MeshSet& Add(const MeshShape& shape, const Vec3& position, const Quat& rotation = {}, const Vec3& scale = Vec3::One());
  MeshSet& Box(const Vec3& size, const Vec3& centre, const Quat& rotation = {});
  /// A cylinder between two points.
  MeshSet& Bar(const Vec3& from, const Vec3& to, float radius, int segments = 10);

  bool Empty() const { return parts_.empty(); }
  /// Adds one MeshRenderer per material to `node`, in the order the materials were first used.
  void Emit(Node& node);

 private:
  struct Part {
    Material material;
    int layer = 0;
    MeshBuilder builder;
    int order = 0;
  };
  std::map<std::string, Part> parts_;
  Part* current_ = nullptr;
  Color tint_ = Color::White();
};

}  // namespace gv
