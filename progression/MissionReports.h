#pragma once

#include "core/engine/SharedSlot.h"

namespace gv {

class PointCombo;

/// What gameplay reports to the missions, at the moments the run names: a completed combo, the
/// growth of the rounded distance and of the rounded distance points, collected coins and bails.
/// The missions controller fulfils it; until one is installed a MissionReportRecorder totals the
/// reports.
class MissionReports {
 public:
  virtual ~MissionReports() = default;

  virtual void ReportCombo(const PointCombo& combo) = 0;
  virtual void ReportDistance(int delta) = 0;        ///< whole units of distance travelled
  virtual void ReportDistancePoints(int delta) = 0;  ///< whole distance points earned
  virtual void ReportCoinCollect(int amount) = 0;
  virtual void ReportBail() = 0;

  /// The installed missions, or a recorder shared by everything that runs without them.
  static MissionReports& Shared();
  static void Install(MissionReports* reports) { SharedSlot<MissionReports>::Install(reports); }
  static void Uninstall(MissionReports* reports) { SharedSlot<MissionReports>::Uninstall(reports); }
};

/// Totals every report it receives.
class MissionReportRecorder final : public MissionReports {
 public:
  void ReportCombo(const PointCombo&) override { ++combos; }
  void ReportDistance(int delta) override { distance += delta; }
  void ReportDistancePoints(int delta) override { distancePoints += delta; }
  void ReportCoinCollect(int amount) override { coins += amount; }
  void ReportBail() override { ++bails; }

  int combos = 0;
  long long distance = 0;
  long long distancePoints = 0;
  int coins = 0;
  int bails = 0;
};

inline MissionReports& MissionReports::Shared() {
  if (MissionReports* installed = SharedSlot<MissionReports>::Get()) return *installed;
  static MissionReportRecorder unheard;
  return unheard;
}

}  // namespace gv
