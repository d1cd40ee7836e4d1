#pragma once

#include <string>
#include <string_view>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Marks a part of a skater model (a MeshRenderer on the same node) as painted by one slot of the
/// skater's colour schemes: "fur", "shirt", "shoes" ... A CharacterVariation above it repaints
/// the part whenever the scheme changes.
class MaterialSlot final : public ComponentOf<MaterialSlot> {
 public:
  static constexpr std::string_view kTypeName = "MaterialSlot";
  static const FieldTable<MaterialSlot>& Fields() {
    static const FieldTable<MaterialSlot> table{Field("slot", &MaterialSlot::slot)};
    return table;
  }

  std::string slot;  ///< name of the slot in the schemes; empty: the part is never repainted
};

}  // namespace gv
