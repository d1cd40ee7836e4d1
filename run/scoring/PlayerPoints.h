#pragma once

#include <optional>

#include "core/events/Event.h"
#include "core/math/Vec3.h"
#include "run/scoring/PointCombo.h"

namespace gv {

/// One skater's record of a run: score and statistics, the combo being built, energy and the
/// special meter, the distance travelled and the powerup timers. Stepped once per fixed step at
/// the end of the skater's step, and told about discrete events (a kick flip, a banked combo, a
/// bail) by the skater.
class PlayerPoints {
 public:
  /// What the board ridden adds to a run, as the catalogue gives it when the board is loaded.
  struct BoardPowers {
    bool glide = false;
    bool jumpMultiplier = false;
    bool distanceScoreMultiplier = false;
    int scoreBoosterAddon = 0;
  };

  PointCombo currentCombo;
  /// Index in currentCombo.stack of the lasting trick in progress (grab, grind, manual, wall
  /// ride); none between lasting tricks. Kick flips are never current.
  std::optional<size_t> currentTrick;

  // Powerup timers in seconds of unscaled time; -1 when off.
  float coinMagnetTimeLeft = -1.0f;
  float energyBoostTimeLeft = -1.0f;
  float superJumpTimeLeft = -1.0f;
  float scoreMultiplierTimeLeft = -1.0f;
  float shieldTimeLeft = -1.0f;
  float droneBoardTimeLeft = -1.0f;  ///< nothing sets it; counted down like the others

  float headstartDistanceLeft = 0.0f;  ///< headstart length once one is used this run, else 0
  bool hasScoreBooster = false;
  /// No board of the catalogue has a power yet, so none of these changes a run today.
  BoardPowers boardPowers;
  float distanceTraveled = 0.0f;  ///< forward distance of the run, world units

  // Lasting states, set by the skater.
  bool isGrinding = false;
  bool isInManual = false;
  bool isGrab = false;
  bool isWallRide = false;

  float manualTimeLeft = 0.0f;  ///< manual time still available in this combo, seconds
  int score = 0;
  int bestComboPoints = 0;
  int totalManualPoints = 0;
  int totalGrindPoints = 0;
  int totalGrabPoints = 0;
  int totalFlipTrickPoints = 0;
  int totalWallRidePoints = 0;
  float totalDistancePoints = 0.0f;
  int roundedTotalDistancePoints = 0;  ///< the part of totalDistancePoints already added to score
  int longestGrindDistanceInGame = 0;
  int longestManualDistanceInGame = 0;
  float totalGrindDistanceInGame = 0.0f;
  float totalManualDistanceInGame = 0.0f;
  int tricksPerformedInGame = 0;
  int highestMultiplierInGame = 0;
  int totalBailsInGame = 0;
  float specialFill = 0.0f;
  bool isSpecialOn = false;
  float energyFill = 0.0f;  ///< 0 ... maxEnergy; -1 marks a crash that ends the run unless refilled

  Event<const PointCombo&> ComboWasCompleted;
  Event<const Trick&> TrickWasAddedToCombo;

  bool HasCoinMagnet() const { return coinMagnetTimeLeft > 0.0f; }
  bool HasEnergyBoost() const { return energyBoostTimeLeft > 0.0f; }
  bool HasSuperJump() const { return superJumpTimeLeft > 0.0f; }
  bool HasDroneBoard() const { return droneBoardTimeLeft > 0.0f; }
  bool HasScoreMultiplier() const { return scoreMultiplierTimeLeft > 0.0f; }
  bool HasShield() const { return shieldTimeLeft > 0.0f; }
  /// How long before its end a powerup is said to run out, seconds.
  static constexpr float kPowerupRunningOutSeconds = 2.0f;
  /// A powerup is in its last kPowerupRunningOutSeconds.
  bool IsPowerupRunningOut() const;
  bool HasScoreBooster() const { return hasScoreBooster; }
  /// A headstart is carrying the run until its length's worth of distance points is reached.
  bool HasHeadstart() const;
  int GetScore() const { return score; }
  int GetBestCombo() const { return bestComboPoints; }
  int GetDistancePoints() const;
  int GetTotalTrickPoints(TrickType type) const;

  /// A fresh run: everything cleared, energy full, manual allowance full.
  void ResetSetup();
  /// Reads the powers of the saved board from the catalogue (after the board model is loaded).
  void LoadBoardPowers();
  void ReviveEnergy();
  /// Adds a kick flip to the combo and its energy.
  void RecordFlipTrick();
  void EnableCoinMagnet();
  void EnableEnergyPower();
  void EnableSuperJump();
  void EnableScoreMultiplier();
  void EnableShield();
  void EnablePregameHeadstart();
  void EnablePregameScoreBooster();
  void ReportBail() { ++totalBailsInGame; }
  void AddDistance(float distance) { distanceTraveled += distance; }
  void AddDistancePoints(float distance);

  /// The scoring step, run at the end of every fixed step of the skater with that step's
  /// displacement in course coordinates.
  void UpdateFrame(const Vec3& deltaPosition, bool grounded, bool reportsMissions, bool isRunning);
  /// Banks the combo (landing), halves it (stumble) or loses it (crash). Nothing happens while
  /// a lasting trick is in progress: the combo goes on.
  void CompleteCombo(bool isStumble, bool isFail);

 private:
  float BoosterFactor() const { return hasScoreBooster ? 5.0f : 1.0f; }
  void AddTrick(TrickType type, float value);
  /// Whether the state a lasting trick of this kind is scored for still holds.
  bool LastingStateHolds(TrickType type) const;
  /// Makes a new lasting trick of this kind current, unless one already is, or another lasting
  /// trick is current and its state still holds (two states on at once would otherwise replace
  /// each other's trick every step and inflate the combo). True when it started one.
  bool StartLastingTrick(TrickType type);
  void StartLastingTricks(bool grounded);
  /// The current trick grows by the step's forward distance while its state holds, else it closes.
  void GrowCurrentTrick(float dz, float seconds);
  void CountDownPowerups(float seconds);
  void UpdateSpecialMeter(float seconds);
  void AddDistanceScore(float dz, bool reportsMissions);
};

}  // namespace gv
