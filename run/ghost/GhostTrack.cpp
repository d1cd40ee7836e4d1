#include "run/ghost/GhostTrack.h"

#include "run/skater/Player.h"

namespace gv {

void GhostTrack::Add(const Player& skater, float distance) {
  const PlayerPoints& points = skater.points;
  const Vec3 position = skater.Position();
  uint8_t pose = 0;
  if (!skater.Grounded()) pose |= GhostStep::kMidair;
  if (points.isGrinding) pose |= GhostStep::kGrind;
  if (points.isInManual) pose |= GhostStep::kManual;
  if (points.isGrab) pose |= GhostStep::kGrab;
  if (points.isWallRide) pose |= GhostStep::kWallRide;
  if (skater.HasLost()) pose |= GhostStep::kLost;
  steps_.push_back({distance, position.x, position.y, pose});
}

const GhostStep* GhostTrack::At(size_t step) const {
  if (steps_.empty()) return nullptr;
  return &steps_[step < steps_.size() ? step : steps_.size() - 1];
}

}  // namespace gv
