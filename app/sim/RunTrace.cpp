/*
 * Writes the state of a run as JSON text, one object per line, for reading step by step. Open
 * comes first, WriteStep then samples the skater, its points, the course and the rivals without
 * changing them, and Close reports whether the lines reached the file. The stream's error state
 * carries a failed write from WriteStep through to Close.
 */
#include "app/sim/RunTrace.h"

#include <nlohmann/json.hpp>

#include "core/physics/PhysicsWorld.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"

namespace gv::sim {

namespace {

nlohmann::json ToJson(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

/// Top of the rideable geometry straight below the skater's middle, or null.
nlohmann::json FloorHeightUnder(const Player& skater) {
  PhysicsHit hit;
  // Starting one unit above the position keeps a floor level with the skater from being missed.
  // The ray is 200 long, so it finds floors down to 199 below the position.
  const Vec3 from = skater.Position() + Vec3{0.0f, 1.0f, 0.0f};
  if (!PhysicsWorld::Shared().Raycast(from, Vec3::Down(), 200.0f, hit, ConstantsController::Shared().player.floor,
                                      TriggerQuery::Ignore)) {
    return nullptr;
  }
  return hit.point.y;
}

}  // namespace

bool RunTrace::Open(const std::string& path, std::string& error) {
  path_ = path;
  // An existing trace at this path is emptied, and binary mode keeps line ends the same on every
  // platform.
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) error = path + ": cannot be written";
  return static_cast<bool>(out_);
}

bool RunTrace::Close(std::string& error) {
  // Lines may still sit in the buffer, so the state is read only after the flush has tried to
  // write them.
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written) error = path_ + ": the trace could not be written in full";
  return written;
}

void RunTrace::WriteStep(double time, const GameplayController& run, const AutoplayBot* bot) {
  const Player* skater = run.player.Get();
  // Without a skater, or after a failed write, the step leaves no line, so lines are to be matched
  // by "t" and not by their number.
  if (skater == nullptr || !out_) return;
  const SkaterMover& motion = skater->mover;
  const PlayerPoints& points = skater->points;
  const EnvironmentController* course = run.Course();
  nlohmann::ordered_json line;
  line["t"] = time;
  line["position"] = ToJson(skater->Position());
  line["velocity"] = ToJson(motion.Velocity());
  line["grounded"] = skater->Grounded();
  line["lost"] = motion.HasLost();
  // Measured afresh by a ray, while floorY below is the value the mover holds, so the two can
  // differ.
  line["floorHeight"] = FloorHeightUnder(*skater);
  line["floorY"] = motion.FloorY();
  line["distance"] = points.distanceTraveled;
  line["gameTimeScale"] = run.GameTimeScale();
  line["activeTiles"] = course != nullptr ? course->activeTiles.size() : 0;
  line["energy"] = points.energyFill;
  line["score"] = points.score;
  line["combo"] = points.currentCombo.Size();
  line["grinding"] = points.isGrinding;
  line["manual"] = points.isInManual;
  line["grab"] = points.isGrab;
  line["wallRide"] = points.isWallRide;
  line["pipe"] = motion.RidesQuarterPipe();
  line["loop"] = motion.RidesLoop();
  line["comboPoints"] = points.currentCombo.GetPointsWithMultiplier();
  line["rivals"] = run.Spawner().Rivals().size();
  // Without a bot the key is absent rather than null.
  if (bot != nullptr) {
    const AutoplayBot::Decision& decision = bot->LastDecision();
    line["bot"] = {{"mode", decision.mode},
                   {"targetX", decision.targetX},
                   {"jumpAfter", decision.jumpAfter},
                   {"foreseen", decision.foreseen},
                   {"crashAhead", decision.crashAhead}};
  }
  out_ << line.dump() << '\n';
}

}  // namespace gv::sim
