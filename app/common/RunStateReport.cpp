#include "app/common/RunStateReport.h"

#include "run/control/GameplayController.h"

namespace gv {

namespace {

const char* PhaseName(QuickRunFlow::Phase phase) {
  switch (phase) {
    case QuickRunFlow::Phase::Riding: return "Riding";
    case QuickRunFlow::Phase::Paused: return "Paused";
    case QuickRunFlow::Phase::Crashed: return "Crashed";
    case QuickRunFlow::Phase::Over: return "Over";
  }
  return "Riding";
}

}  // namespace

nlohmann::ordered_json RunStateJson(const GameplayController& run, const QuickRunFlow& flow) {
  nlohmann::ordered_json out;
  out["phase"] = PhaseName(flow.CurrentPhase());
  out["runs"] = flow.RunsStarted();
  out["paused"] = run.IsPaused();
  const Player* skater = run.player.Get();
  if (skater == nullptr) return out;
  out["running"] = skater->IsRunning();
  out["lost"] = skater->mover.HasLost();
  out["score"] = skater->points.score;
  out["combo"] = {{"points", skater->points.currentCombo.GetPoints()},
                  {"tricks", skater->points.currentCombo.Size()}};
  out["coins"] = skater->coins;
  out["distance"] = skater->points.distanceTraveled;
  const Vec3 position = skater->Position();
  out["position"] = {position.x, position.y, position.z};
  out["grounded"] = skater->Grounded();
  out["verticalSpeed"] = skater->mover.Velocity().y;
  return out;
}

}  // namespace gv
