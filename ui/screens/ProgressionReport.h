#pragma once

#include "run/control/RunReport.h"

namespace gv {

/// The run's report connected to the progression: missions count combos, distance, distance
/// points, coins and bails; the daily challenge counts food and names the day's food kind.
class ProgressionReport final : public RunReport {
 public:
  void ReportCombo(const PointCombo& combo) override;
  void ReportDistance(int delta) override;
  void ReportDistancePoints(int delta) override;
  void ReportCoinCollect(int amount) override;
  void ReportBail() override;
  bool ReportFoodItemCollected() override;
  DailyChallengeItemType CurrentDailyItemType() const override;

  /// Connects the missions and the daily challenge to every run until the engine is torn down
  /// (whoever sets up the runs calls it once).
  static void InstallShared();
};

}  // namespace gv
