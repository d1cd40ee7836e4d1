/*
 * Answers food pickups from the recorded count: starting at 2, two calls return true and later
 * ones false.
 */
#include "run/replay/ReplayRunReport.h"

#include "run/replay/RunRecording.h"

namespace gv {

ReplayRunReport::ReplayRunReport(const RunRecording& recording)
    : itemType_(recording.dailyItemType), foodStillCounting_(recording.foodStillCounting) {}

bool ReplayRunReport::ReportFoodItemCollected() {
  if (foodStillCounting_ == 0) return false;
  --foodStillCounting_;
  return true;
}

}  // namespace gv
