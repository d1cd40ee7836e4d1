/*
 * Looks up a daily challenge's definition by a scan from the front, so the earliest of two entries
 * with one type wins.
 */
#include "run/tuning/MissionsDataModule.h"

#include "core/log/DevLog.h"

namespace gv {

const DailyChallengeItemDefinition& MissionsDataModule::GetDailyChallengeItem(DailyChallengeItemType type) const {
  for (const auto& item : dailyChallengeItems) {
    if (item.itemType == type) return item;
  }
  DevLog::Error("tuning/missions.json", "dailyChallengeItems: no item of type " + std::to_string(static_cast<int>(type)) + "; the first one is used");
  // Static, because the caller receives a reference that must outlive this call.
  static const DailyChallengeItemDefinition kNone;
  return dailyChallengeItems.empty() ? kNone : dailyChallengeItems.front();
}

}  // namespace gv
