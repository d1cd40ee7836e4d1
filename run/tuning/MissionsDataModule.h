#pragma once

#include <string>
#include <vector>

#include "core/templates/TemplateRef.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

struct DailyChallengeItemDefinition {
  DailyChallengeItemType itemType = DailyChallengeItemType::Food0;
  TemplateRef prefab;    ///< the collectable placed on the course
  TemplateRef prefabUI;  ///< the model shown on screens
};

struct MissionsDataModule {
  std::vector<DailyChallengeItemDefinition> dailyChallengeItems;
  int dailyChallengeReward = 2500;  ///< coins
  int dailyChallengeTarget = 10;    ///< items to collect
  std::string dailyMeterFillSprite, dailyMeterCompleteSprite;

  /// The first definition of that type. Every type must have one; a missing one is logged and the
  /// first definition (or an empty one) stands in.
  const DailyChallengeItemDefinition& GetDailyChallengeItem(DailyChallengeItemType type) const;
};

}  // namespace gv
