/*
 * Passes what happens in a run on to the shared missions and daily challenge controllers, holding
 * no state itself. InstallShared makes the one shared instance the run's report, and from then on
 * each call is forwarded directly.
 */
#include "ui/screens/ProgressionReport.h"

#include "core/engine/LazyShared.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "run/scoring/PointCombo.h"

namespace gv {

void ProgressionReport::ReportCombo(const PointCombo& combo) {
  // The values are matched by position: points with the multiplier, grind distance, manual
  // distance, size, then grab distance, which comes after the size and not beside the other
  // distances.
  MissionsController::Shared().ReportCombo({combo.GetPointsWithMultiplier(), combo.GetGrindDistance(),
                                            combo.GetManualDistance(), combo.Size(), combo.GetGrabDistance()});
}

void ProgressionReport::ReportDistance(int delta) { MissionsController::Shared().ReportDistance(delta); }
void ProgressionReport::ReportDistancePoints(int delta) { MissionsController::Shared().ReportDistancePoints(delta); }
void ProgressionReport::ReportCoinCollect(int amount) { MissionsController::Shared().ReportCoinCollect(amount); }
void ProgressionReport::ReportBail() { MissionsController::Shared().ReportBail(); }

bool ProgressionReport::ReportFoodItemCollected() { return DailyChallengeController::Shared().ReportFoodItemCollected(); }

DailyChallengeItemType ProgressionReport::CurrentDailyItemType() const {
  return DailyChallengeController::Shared().GetCurrentItemType();
}

void ProgressionReport::InstallShared() { RunReport::Install(LazyShared<ProgressionReport>::Get()); }

}  // namespace gv
