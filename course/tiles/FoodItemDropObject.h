#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A carrier that lowers a daily-challenge item from above as the skater approaches and lets it go
/// `objectDropZOffset` short of its own z.
class FoodItemDropObject final : public ComponentOf<FoodItemDropObject> {
 public:
  static constexpr std::string_view kTypeName = "FoodItemDropObject";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<FoodItemDropObject>& Fields() {
    static const FieldTable<FoodItemDropObject> table{
        Field("droppedObject", &FoodItemDropObject::droppedObject),
        Field("objectDropZOffset", &FoodItemDropObject::objectDropZOffset, kOffsetRange),
    };
    return table;
  }

  NodeRef droppedObject;           ///< the node carried and released; the carrier leaves when it is gone
  float objectDropZOffset = 0.0f;  ///< release point before the carrier, units along z

  /// Height of the carrier above its parent for a skater r units short of the drop point.
  static float CarrierHeight(float r);

  void OnFrame() override;
};

}  // namespace gv
