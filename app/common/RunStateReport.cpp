#include "app/common/RunStateReport.h"

#include "app/common/RunCounter.h"
#include "run/control/GameplayController.h"

namespace gv {

nlohmann::ordered_json RunStateJson(const RunCounter& runs) {
  nlohmann::ordered_json out;
  out["started"] = runs.Started();
  out["ended"] = runs.Ended();
  nlohmann::ordered_json ended = nlohmann::ordered_json::array();
  for (const RunCounter::EndedRun& r : runs.EndedRuns()) {
    ended.push_back({{"score", r.score}, {"coins", r.coins}, {"distance", r.distance}, {"quit", r.quit}});
  }
  out["endedRuns"] = std::move(ended);
  out["on"] = runs.IsRunOn();
  const GameplayController* run = runs.Run();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  if (skater == nullptr) return out;
  out["running"] = skater->IsRunning();
  out["lost"] = skater->mover.HasLost();
  out["paused"] = run->IsPaused();
  out["over"] = run->IsOver();
  out["score"] = skater->points.score;
  out["combo"] = {{"points", skater->points.currentCombo.GetPoints()},
                  {"tricks", skater->points.currentCombo.Size()}};
  out["coins"] = skater->coins;
  // Seconds left of each powerup running.
  const PlayerPoints& points = skater->points;
  nlohmann::ordered_json powerups = nlohmann::ordered_json::object();
  for (const auto& [name, left] : {std::pair{"coinMagnet", points.coinMagnetTimeLeft},
                                   {"energyBoost", points.energyBoostTimeLeft},
                                   {"superJump", points.superJumpTimeLeft},
                                   {"scoreMultiplier", points.scoreMultiplierTimeLeft},
                                   {"shield", points.shieldTimeLeft}}) {
    if (left > 0.0f) powerups[name] = left;
  }
  out["powerups"] = std::move(powerups);
  out["distance"] = skater->points.distanceTraveled;
  const Vec3 position = skater->Position();
  out["position"] = {position.x, position.y, position.z};
  out["grounded"] = skater->Grounded();
  out["verticalSpeed"] = skater->mover.Velocity().y;
  return out;
}

}  // namespace gv
