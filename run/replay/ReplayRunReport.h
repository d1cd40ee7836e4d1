#pragma once

#include <cstdint>

#include "run/control/RunReport.h"

namespace gv {

struct RunRecording;

/// What a played-back run is told by the game around it: the daily challenge answers as it did
/// when the run was recorded, and nothing the run reports is counted (missions and the daily
/// challenge counted it the first time).
class ReplayRunReport final : public RunReport {
 public:
  explicit ReplayRunReport(const RunRecording& recording);

  void ReportCombo(const PointCombo&) override {}
  void ReportDistance(int) override {}
  void ReportDistancePoints(int) override {}
  void ReportCoinCollect(int) override {}
  void ReportBail() override {}
  bool ReportFoodItemCollected() override;
  DailyChallengeItemType CurrentDailyItemType() const override { return itemType_; }

 private:
  DailyChallengeItemType itemType_;
  uint32_t foodStillCounting_;
};

}  // namespace gv
