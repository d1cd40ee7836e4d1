#pragma once

#include "core/graphics/MeshRenderer.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Scrolls the main texture of the node's own material along v (flowing water, conveyor belts).
/// A node without a MeshRenderer at start scrolls nothing.
class MaterialTiler final : public ComponentOf<MaterialTiler> {
 public:
  static constexpr std::string_view kTypeName = "MaterialTiler";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<MaterialTiler>& Fields() {
    static const FieldTable<MaterialTiler> table{
        Field("speed", &MaterialTiler::speed, kSignedSpeedRange),
    };
    return table;
  }

  float speed = 0.0f;        ///< texture lengths per second
  CompRef<MeshRenderer> r;   ///< this node's drawer, taken at start

  void OnStart() override;
  void OnFrame() override;
  // r is not authored, but a copy made after start must point at its own drawer.
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(r); }
};

}  // namespace gv
