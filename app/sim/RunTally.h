#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "core/events/Event.h"
#include "core/scene/Refs.h"
#include "run/scoring/Trick.h"

namespace gv {
class Player;
}

namespace gv::sim {

/// Counts what happens to the skater over a simulated run — crashes, tricks by type, powerups
/// picked up — from its events and its powerup timers, and writes the run's summary from the
/// counts and the skater's own record. Follows one skater from construction to destruction.
class RunTally {
 public:
  /// The five pickup powerups, in the order the summary lists them.
  static constexpr std::array<const char*, 5> kPowerupNames{"CoinMagnet", "ScoreMultiplier", "EnergyBoost", "Shield",
                                                           "SuperJump"};

  explicit RunTally(Player* skater);
  ~RunTally();
  RunTally(const RunTally&) = delete;
  RunTally& operator=(const RunTally&) = delete;

  /// Looks at the powerup timers after a fixed step: one that grew was picked up.
  void AfterStep();
  int Crashes() const { return crashes_; }
  double LastCrashSeconds() const { return lastCrash_; }

  /// Adds the run's figures to the summary:
  ///   "score", "bestCombo", "coins", "food", "tricks": {"KickFlip": n, "Grab", "Grind", "Manual",
  ///   "WallRide"}, "tricksBanked", "bails", "powerupsCollected", "powerups": {name: n}
  void WriteSummary(nlohmann::ordered_json& summary) const;

 private:
  std::array<float, 5> PowerupTimes() const;

  CompRef<Player> skater_;
  EventToken lostToken_ = 0;
  EventToken trickToken_ = 0;
  int crashes_ = 0;
  double lastCrash_ = 0.0;
  std::array<int, kTrickTypeCount> tricks_{};
  std::array<int, 5> powerups_{};
  std::array<float, 5> lastPowerupTimes_{};
};

}  // namespace gv::sim
