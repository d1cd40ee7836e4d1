/*
 * Resolves where a run's reports go: the shared slot holds the installed listener, and a silent
 * object answers while the slot is empty, so callers need no null check.
 */
#include "run/control/RunReport.h"

#include "core/engine/SharedSlot.h"

namespace gv {

namespace {
class NobodyListening final : public RunReport {
 public:
  void ReportCombo(const PointCombo&) override {}
  void ReportDistance(int) override {}
  void ReportDistancePoints(int) override {}
  void ReportCoinCollect(int) override {}
  void ReportBail() override {}
  bool ReportFoodItemCollected() override { return false; }
  DailyChallengeItemType CurrentDailyItemType() const override { return DailyChallengeItemType::Food0; }
};
}  // namespace

RunReport& RunReport::Shared() {
  static NobodyListening nobody;
  // Read on every call, so a newly installed listener is found by the next Shared().
  RunReport* installed = SharedSlot<RunReport>::Get();
  return installed != nullptr ? *installed : nobody;
}

void RunReport::Install(RunReport* report) { SharedSlot<RunReport>::Install(report); }

}  // namespace gv
