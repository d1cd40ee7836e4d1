#include "run/tuning/MissionsDataModule.h"

#include "core/log/DevLog.h"

namespace gv {

const DailyChallengeItemDefinition& MissionsDataModule::GetDailyChallengeItem(DailyChallengeItemType type) const {
  for (const auto& item : dailyChallengeItems) {
    if (item.itemType == type) return item;
  }
  DevLog::Write("No daily challenge item for type " + std::to_string(static_cast<int>(type)));
  static const DailyChallengeItemDefinition kNone;
  return dailyChallengeItems.empty() ? kNone : dailyChallengeItems.front();
}

}  // namespace gv
