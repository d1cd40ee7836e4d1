/*
 * Gathers a run's figures in two ways: crashes and tricks come through event subscriptions,
 * powerups from comparing their timers step by step. AfterStep must therefore run after each fixed
 * step, or a pickup may be missed. WriteSummary joins these counts with the skater's own totals,
 * and adds nothing once the skater is gone.
 */
#include "app/sim/RunTally.h"

#include "core/time/Time.h"
#include "run/skater/Player.h"

namespace gv::sim {

namespace {

// Indexed by the numeric value of the trick type, so the order must match that enum.
constexpr std::array<const char*, kTrickTypeCount> kTrickNames{"KickFlip", "Grab", "Grind", "Manual", "WallRide"};

}  // namespace

RunTally::RunTally(Player* skater) : skater_(skater) {
  if (skater == nullptr) return;
  lostToken_ = skater->PlayerLost.Subscribe([this] {
    ++crashes_;
    lastCrash_ = Time::Shared().TimeSinceStart();
  });
  trickToken_ = skater->points.TrickWasAddedToCombo.Subscribe(
      [this](const Trick& trick) { ++tricks_[static_cast<size_t>(trick.type)]; });
  // Starting from the current timers keeps powerups already running from counting as pickups.
  lastPowerupTimes_ = PowerupTimes();
}

RunTally::~RunTally() {
  // Both handlers capture this, so they must be taken off while the skater still exists.
  if (Player* skater = skater_.Get()) {
    skater->PlayerLost.Unsubscribe(lostToken_);
    skater->points.TrickWasAddedToCombo.Unsubscribe(trickToken_);
  }
}

std::array<float, 5> RunTally::PowerupTimes() const {
  const Player* skater = skater_.Get();
  if (skater == nullptr) return {};
  const PlayerPoints& points = skater->points;
  return {points.coinMagnetTimeLeft, points.scoreMultiplierTimeLeft, points.energyBoostTimeLeft,
          points.shieldTimeLeft, points.superJumpTimeLeft};
}

void RunTally::AfterStep() {
  const std::array<float, 5> times = PowerupTimes();
  for (size_t i = 0; i < times.size(); ++i) {
    // A timer going from 4.0 to 3.9 counts nothing, one going from 3.9 to 10.0 counts one. Two
    // pickups of the same kind within one step count once.
    if (times[i] > lastPowerupTimes_[i]) ++powerups_[i];
  }
  lastPowerupTimes_ = times;
}

void RunTally::WriteSummary(nlohmann::ordered_json& summary) const {
  const Player* skater = skater_.Get();
  if (skater == nullptr) return;
  const PlayerPoints& points = skater->points;
  summary["score"] = points.score;
  summary["bestCombo"] = points.bestComboPoints;
  summary["coins"] = skater->coins;
  summary["food"] = skater->food;
  nlohmann::ordered_json tricks;
  for (size_t i = 0; i < kTrickNames.size(); ++i) tricks[kTrickNames[i]] = tricks_[i];
  summary["tricks"] = tricks;
  summary["tricksBanked"] = points.tricksPerformedInGame;
  summary["bails"] = points.totalBailsInGame;
  int collected = 0;
  nlohmann::ordered_json powerups;
  for (size_t i = 0; i < kPowerupNames.size(); ++i) {
    powerups[kPowerupNames[i]] = powerups_[i];
    collected += powerups_[i];
  }
  summary["powerupsCollected"] = collected;
  summary["powerups"] = powerups;
}

}  // namespace gv::sim
