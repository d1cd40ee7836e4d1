#pragma once

#include "run/tuning/TuningEnums.h"

namespace gv {

class PointCombo;

/// What a run tells the game around it while it plays, at the moment it happens (inside the
/// fixed step): the missions and the daily challenge count these. The run owns the interface and
/// knows none of its listeners; whoever sets up a run installs the implementation that connects
/// them (the app's set-up, or a test fixture). Until one is installed nobody listens: reports go
/// nowhere, a food item counts for no challenge and the day's food is Food0.
///
/// Every skater reports only while its mover's reportsMissions is set, except food, which only
/// the player's skater collects.
class RunReport {
 public:
  virtual ~RunReport() = default;

  /// A completed combo, banked, halved by a stumble or lost by a crash, as ComboWasCompleted
  /// raises it.
  virtual void ReportCombo(const PointCombo& combo) = 0;
  /// Whole units travelled since the last report (the rounded distance grew).
  virtual void ReportDistance(int delta) = 0;
  /// Whole distance points since the last report (the rounded distance points grew).
  virtual void ReportDistancePoints(int delta) = 0;
  /// Coins picked up: 1 for a coin, the super-coin value for a super coin.
  virtual void ReportCoinCollect(int amount) = 0;
  /// The skater lost (a crash, a fall, out of time).
  virtual void ReportBail() = 0;
  /// A food item was picked up; true when it counted toward the daily challenge, false when there
  /// was nothing left to count (the skater is paid a coin instead).
  virtual bool ReportFoodItemCollected() = 0;
  /// The food kind the daily challenge asks for, so the course lays that kind.
  virtual DailyChallengeItemType CurrentDailyItemType() const = 0;

  /// The installed report, or one nobody listens to.
  static RunReport& Shared();
  static void Install(RunReport* report);
};

}  // namespace gv
