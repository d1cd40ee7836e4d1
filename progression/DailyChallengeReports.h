#pragma once

#include "core/engine/SharedSlot.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// What the run asks of the daily challenge: which food item the course should place, and
/// whether a collected item still counts toward today's target. The daily-challenge controller
/// fulfils it; until one is installed a DailyChallengeRecorder answers.
class DailyChallengeReports {
 public:
  virtual ~DailyChallengeReports() = default;

  virtual DailyChallengeItemType CurrentItemType() const = 0;
  /// True when the item counted for the challenge; false once the day's target is reached.
  virtual bool ReportFoodItemCollected() = 0;

  /// The installed challenge, or a recorder shared by everything that runs without one.
  static DailyChallengeReports& Shared();
  static void Install(DailyChallengeReports* reports) { SharedSlot<DailyChallengeReports>::Install(reports); }
  static void Uninstall(DailyChallengeReports* reports) { SharedSlot<DailyChallengeReports>::Uninstall(reports); }
};

/// Counts collected items against a target it is given.
class DailyChallengeRecorder final : public DailyChallengeReports {
 public:
  DailyChallengeItemType CurrentItemType() const override { return itemType; }
  bool ReportFoodItemCollected() override {
    ++collected;
    return collected <= target;
  }

  DailyChallengeItemType itemType = DailyChallengeItemType::Food0;
  int target = 10;     ///< items that still count
  int collected = 0;   ///< every item reported
};

inline DailyChallengeReports& DailyChallengeReports::Shared() {
  if (DailyChallengeReports* installed = SharedSlot<DailyChallengeReports>::Get()) return *installed;
  static DailyChallengeRecorder standing;
  return standing;
}

}  // namespace gv
