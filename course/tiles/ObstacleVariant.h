#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "core/templates/TemplateRef.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// A variant made for one world only.
struct ObstacleWorldVariant {
  WorldType worldType = WorldType::World1;
  TemplateRef variantPrefab;

  static const FieldTable<ObstacleWorldVariant>& Fields() {
    static const FieldTable<ObstacleWorldVariant> table{
        Field("worldType", &ObstacleWorldVariant::worldType, {"World1"}),
        Field("variantPrefab", &ObstacleWorldVariant::variantPrefab),
    };
    return table;
  }
};

/// A holder whose children are replaced, when its tile is laid, by one of several authored
/// alternatives (a row of crates, a rail, a gap ...).
class ObstacleVariant final : public ComponentOf<ObstacleVariant> {
 public:
  static constexpr std::string_view kTypeName = "ObstacleVariant";
  static const FieldTable<ObstacleVariant>& Fields() {
    static const FieldTable<ObstacleVariant> table{
        Field("length", &ObstacleVariant::length, kLengthRange),
        Field("variants", &ObstacleVariant::variants),
        Field("worldVariants", &ObstacleVariant::worldVariants),
    };
    return table;
  }

  float length = 0.0f;  ///< authoring guide only: extent of the alternatives along the holder's z
  std::vector<TemplateRef> variants;
  std::vector<ObstacleWorldVariant> worldVariants;  ///< when set, the entry of the current world wins

  /// Deletes the holder's authored children and copies the chosen alternative under it. A holder
  /// with nothing to choose logs the content error and stays empty.
  void Load();

 private:
  const Node* Choose() const;
};

}  // namespace gv
