#pragma once

#include <memory>

#include "core/graphics/Material.h"
#include "core/graphics/Mesh.h"
#include "core/graphics/LayerMask.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Draws a mesh with a material at its node's world placement. Game code sets these fields; the
/// renderer reads them every frame. Nothing is drawn while the component is disabled, `visible`
/// is false, the node is inactive or there is no mesh. Bone-node models are assemblies of
/// these on nodes an animator moves: each part follows its node.
class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  static const FieldTable<MeshRenderer>& Fields();  ///< see RegisterGraphicsComponents

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> inMesh, Material inMaterial, int inLayer = layers::kDefault)
      : mesh(std::move(inMesh)), material(std::move(inMaterial)), layer(inLayer) {}

  std::shared_ptr<const Mesh> mesh;  ///< shared, immutable geometry; null draws nothing
  Material material;                 ///< this drawer's own copy
  bool visible = true;               ///< mesh visibility; off hides the drawer without disabling the component
  int layer = layers::kDefault;      ///< culling layer 0 ... 31

  bool IsDrawn() const { return visible && mesh != nullptr && IsActiveAndEnabled(); }
};

}  // namespace gv
