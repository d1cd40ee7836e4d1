/*
 * Keeps a run's score, energy, powerup timers, special meter and trick combo. UpdateFrame drives
 * it once per step: timers and meter first, then distance, then the tricks that last as long as a
 * state flag such as isGrinding holds. Tricks pile up in currentCombo, where currentTrick marks
 * the one still growing, and CompleteCombo turns the pile into score once none is growing. The
 * banked points fill the special meter, whose state is stamped on tricks added later. ResetSetup
 * has to come before the pregame headstart and booster are enabled, because it clears both.
 */
#include "run/scoring/PlayerPoints.h"

#include <algorithm>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/time/Time.h"
#include "persistence/GameData.h"
#include "progression/Boards.h"
#include "run/control/RunReport.h"
#include "run/tuning/ConstantsController.h"
#include "run/tuning/UpgradeLevels.h"

namespace gv {

namespace {

float PowerupDuration(const std::vector<float>& table, UpgradeKind kind, const char* tableName) {
  return UpgradesDataModule::AtLevel(table, UpgradeLevels::Shared().Level(kind), tableName);
}

/// Scores and totals stop at the largest int instead of wrapping round.
void AddSaturated(int& total, int64_t amount) { total = SaturateToInt(total + amount); }

// Each distance at which the headstart still carries the run moves it this far per step.
constexpr float kHeadstartStep = 100.0f;

}  // namespace

bool PlayerPoints::HasHeadstart() const {
  // Without a headstart the threshold is 0, and a run whose first move goes backward (negative
  // distance points) must not count as carried by one.
  if (headstartDistanceLeft <= 0.0f) return false;
  const float distanceValue = ConstantsController::Shared().points.distanceValue;
  // Both sides carry the booster factor and the distance value, so a booster does not change how
  // far the headstart reaches. With factor 2, value 1 and length 500 the limit is 1000 points,
  // which is still 500 units.
  return totalDistancePoints < BoosterFactor() * headstartDistanceLeft * distanceValue;
}

int PlayerPoints::GetDistancePoints() const { return RoundHalfEven(totalDistancePoints); }

int PlayerPoints::GetTotalTrickPoints(TrickType type) const {
  switch (type) {
    case TrickType::KickFlip: return totalFlipTrickPoints;
    case TrickType::Grab: return totalGrabPoints;
    case TrickType::Grind: return totalGrindPoints;
    case TrickType::Manual: return totalManualPoints;
    case TrickType::WallRide: return totalWallRidePoints;
  }
  return 0;
}

void PlayerPoints::LoadBoardPowers() {
  const GameData* saved = GameData::Shared();
  // With no game data loaded the run rides with the powers of board B1.
  const BoardType board = saved != nullptr ? Boards::GetBoardType(saved->SelectedBoard.Value()) : BoardType::B1;
  boardPowers = {Boards::HasGlide(board), Boards::HasJumpMultiplier(board), Boards::HasDistanceScoreMultiplier(board),
                 Boards::ScoreBoosterAddon(board)};
}

void PlayerPoints::ResetSetup() {
  const ConstantsController& constants = ConstantsController::Shared();
  isGrinding = isInManual = isGrab = isWallRide = false;
  manualTimeLeft = constants.player.ManualTime();
  currentCombo = PointCombo{};
  currentTrick.reset();
  // A timer at or below zero is off; -1 is also the floor that CountDownPowerups stops at.
  coinMagnetTimeLeft = energyBoostTimeLeft = superJumpTimeLeft = scoreMultiplierTimeLeft = shieldTimeLeft =
      droneBoardTimeLeft = -1.0f;
  distanceTraveled = 0.0f;
  roundedTotalDistancePoints = 0;
  score = bestComboPoints = 0;
  totalManualPoints = totalGrindPoints = totalGrabPoints = totalFlipTrickPoints = totalWallRidePoints = 0;
  totalDistancePoints = 0.0f;
  longestGrindDistanceInGame = longestManualDistanceInGame = 0;
  totalGrindDistanceInGame = totalManualDistanceInGame = 0.0f;
  tricksPerformedInGame = highestMultiplierInGame = totalBailsInGame = 0;
  specialFill = 0.0f;
  headstartDistanceLeft = 0.0f;
  hasScoreBooster = false;
  isSpecialOn = false;
  energyFill = constants.player.maxEnergy;
}

void PlayerPoints::ReviveEnergy() { energyFill = ConstantsController::Shared().player.maxEnergy; }

void PlayerPoints::AddTrick(TrickType type, float value) {
  Trick trick;
  trick.type = type;
  trick.value = value;
  // Both multiplier flags are fixed as the trick is added, so a multiplier that starts or ends
  // while a grind goes on leaves that grind's flags alone.
  trick.isScoreMultiplied = HasScoreMultiplier();
  trick.isSpecialMultiplied = isSpecialOn;
  currentCombo.stack.push_back(trick);
  TrickWasAddedToCombo.Raise(currentCombo.stack.back());
}

// A flip goes on the stack without becoming currentTrick, so it neither grows nor holds back
// CompleteCombo. The energy may pass the maximum here; the next UpdateFrame caps it.
void PlayerPoints::RecordFlipTrick() {
  AddTrick(TrickType::KickFlip, StartAmountOf(TrickType::KickFlip));
  energyFill += ConstantsController::Shared().points.kickFlipEnergyValue;
}

void PlayerPoints::EnableCoinMagnet() {
  // The timer is set, not added to: a second magnet picked up with 3 seconds left of a 10 second
  // duration gives 10 seconds, not 13. The other timed powerups here work the same way.
  coinMagnetTimeLeft = PowerupDuration(ConstantsController::Shared().upgrades.coinMagnetDurations,
                                       UpgradeKind::UpgradeCoinMagnet, "coinMagnetDurations");
}
void PlayerPoints::EnableEnergyPower() {
  energyBoostTimeLeft = PowerupDuration(ConstantsController::Shared().upgrades.energyBoostDurations,
                                        UpgradeKind::UpgradeEnergyBoost, "energyBoostDurations");
}
void PlayerPoints::EnableSuperJump() {
  superJumpTimeLeft = PowerupDuration(ConstantsController::Shared().upgrades.superOllieDurations,
                                      UpgradeKind::UpgradeSuperJump, "superOllieDurations");
}
void PlayerPoints::EnableScoreMultiplier() {
  scoreMultiplierTimeLeft = PowerupDuration(ConstantsController::Shared().upgrades.scoreMultiplierDurations,
                                            UpgradeKind::UpgradeScoreMultiplier, "scoreMultiplierDurations");
}
void PlayerPoints::EnableShield() {
  shieldTimeLeft = PowerupDuration(ConstantsController::Shared().upgrades.shieldDurations, UpgradeKind::UpgradeShield,
                                   "shieldDurations");
}

void PlayerPoints::EnablePregameHeadstart() {
  // This is a fixed length, not a countdown: HasHeadstart compares the distance points gained so
  // far with it.
  headstartDistanceLeft = ConstantsController::Shared().gamePowerups.headstartLength;
}

void PlayerPoints::EnablePregameScoreBooster() { hasScoreBooster = true; }

void PlayerPoints::AddDistancePoints(float distance) {
  // Raises the distance total alone. The score follows in AddDistanceScore, which credits whatever
  // whole points the total has gained since it last did so.
  totalDistancePoints += BoosterFactor() * ConstantsController::Shared().points.distanceValue * distance;
}

void PlayerPoints::UpdateFrame(const Vec3& deltaPosition, bool grounded, bool reportsMissions,
                               bool /*isRunning*/) {
  // Inside a fixed step this is the unscaled step length: powerups run in real time even
  // while the run is in slow motion.
  const float t = Time::Shared().DeltaTime();
  const float maxEnergy = ConstantsController::Shared().player.maxEnergy;

  CountDownPowerups(t);
  if (HasEnergyBoost()) energyFill = maxEnergy;
  UpdateSpecialMeter(t);
  // This has to run before AddDistanceScore, so that the headstart's 100 units reach the score in
  // the same step.
  if (HasHeadstart()) {
    distanceTraveled += kHeadstartStep;
    AddDistancePoints(kHeadstartStep);
  }
  AddDistanceScore(deltaPosition.z, reportsMissions);
  // Starting comes before growing, so a new trick already takes this step's distance. It also lets
  // a new state replace a trick whose flag has just dropped, with no idle step between them.
  StartLastingTricks(grounded);
  GrowCurrentTrick(deltaPosition.z, t);
  // Energy never drains with time: tricks raise it, the boost pins it, a crash sets it to -1.
  energyFill = std::min(energyFill, maxEnergy);
}

bool PlayerPoints::LastingStateHolds(TrickType type) const {
  switch (type) {
    case TrickType::Grab: return isGrab;
    case TrickType::Grind: return isGrinding;
    case TrickType::Manual: return isInManual;
    case TrickType::WallRide: return isWallRide;
    case TrickType::KickFlip: return false;
  }
  return false;
}

// Adds a trick for a lasting state unless one of the same type is current or the current one's
// state still holds. Going from a grab to a rail works because the caller clears isGrab first: the
// grab no longer holds, so the grind takes its place while the grab stays in the combo.
bool PlayerPoints::StartLastingTrick(TrickType type) {
  if (currentTrick) {
    const TrickType current = currentCombo.stack[*currentTrick].type;
    if (current == type || LastingStateHolds(current)) return false;
  }
  AddTrick(type, StartAmountOf(type));
  // An index stays right when later flips are pushed onto the stack, where a pointer could be left
  // dangling as the storage grows.
  currentTrick = currentCombo.stack.size() - 1;
  return true;
}

void PlayerPoints::StartLastingTricks(bool grounded) {
  if (isGrinding) {
    isGrab = false;
    StartLastingTrick(TrickType::Grind);
  }
  // The manual allowance of a combo is spent even while a manual trick is already scoring.
  if (isInManual && manualTimeLeft <= 0.0f) isInManual = false;
  // A manual held in the air cancels a grab at once, but its trick waits until the skater is
  // grounded.
  if (isInManual) {
    isGrab = false;
    if (grounded) StartLastingTrick(TrickType::Manual);
  }
  if (isGrab && StartLastingTrick(TrickType::Grab)) DevLog::Trace("Grab");
  if (isWallRide) {
    isGrab = false;
    if (StartLastingTrick(TrickType::WallRide)) DevLog::Trace("Wall");
  }
}

void PlayerPoints::GrowCurrentTrick(float dz, float seconds) {
  if (!currentTrick) return;
  Trick& trick = currentCombo.stack[*currentTrick];
  // The state has ended, so this step's distance is not added. Letting go of the index leaves the
  // trick in the combo and allows CompleteCombo to bank it.
  if (!LastingStateHolds(trick.type)) {
    currentTrick.reset();
    return;
  }
  trick.AddValue(dz);
  const PointsDataModule& values = ConstantsController::Shared().points;
  switch (trick.type) {
    case TrickType::Grab:
      energyFill += dz * values.grabTrickEnergyValue;
      break;
    case TrickType::Grind:
      energyFill += dz * values.grindEnergyValue;
      longestGrindDistanceInGame = std::max(longestGrindDistanceInGame, trick.GetValue());
      totalGrindDistanceInGame += dz;
      break;
    case TrickType::Manual:
      energyFill += dz * values.manualEnergyValue;
      // The allowance runs down by time, and only while the manual is the current trick; at zero
      // StartLastingTricks drops the manual state.
      manualTimeLeft -= seconds;
      longestManualDistanceInGame = std::max(longestManualDistanceInGame, trick.GetValue());
      totalManualDistanceInGame += dz;
      break;
    case TrickType::WallRide:
    case TrickType::KickFlip:
      break;
  }
}

bool PlayerPoints::IsPowerupRunningOut() const {
  for (const float timeLeft : {coinMagnetTimeLeft, energyBoostTimeLeft, superJumpTimeLeft, scoreMultiplierTimeLeft,
                               shieldTimeLeft, droneBoardTimeLeft}) {
    // The lower bound keeps powerups that are off, with timers at zero or below, from counting as
    // running out.
    if (timeLeft > 0.0f && timeLeft <= kPowerupRunningOutSeconds) return true;
  }
  return false;
}

void PlayerPoints::CountDownPowerups(float seconds) {
  for (float* timeLeft : {&coinMagnetTimeLeft, &energyBoostTimeLeft, &superJumpTimeLeft, &scoreMultiplierTimeLeft,
                          &shieldTimeLeft, &droneBoardTimeLeft}) {
    *timeLeft = std::max(*timeLeft - seconds, -1.0f);
  }
}

// While special is on the meter drains, and at zero it switches off. While it is off, a full meter
// switches it on and any overfill is cut to the maximum, so draining starts on the next step. A
// maximum of 1000 at a speed of 100 lasts 10 seconds.
void PlayerPoints::UpdateSpecialMeter(float seconds) {
  const PointsDataModule& points = ConstantsController::Shared().points;
  if (isSpecialOn) {
    specialFill -= seconds * points.specialDepletionSpeed;
    if (specialFill <= 0.0f) {
      specialFill = 0.0f;
      isSpecialOn = false;
    }
  } else if (specialFill >= points.maxSpecialFill) {
    isSpecialOn = true;
    specialFill = points.maxSpecialFill;
  }
}

void PlayerPoints::AddDistanceScore(float dz, bool reportsMissions) {
  const float multiplier = HasScoreMultiplier() ? 2.0f : 1.0f;
  totalDistancePoints += BoosterFactor() * multiplier * dz * ConstantsController::Shared().points.distanceValue;
  const int rounded = RoundHalfEven(totalDistancePoints);
  // Only growth in whole points is credited: a total going from 10.4 to 10.7 rounds from 10 to 11
  // and gives 1 point. Riding backward takes nothing from the score, and the lost ground earns
  // nothing again until the total passes its old mark.
  if (rounded <= roundedTotalDistancePoints) return;
  const int gained = rounded - roundedTotalDistancePoints;
  AddSaturated(score, gained);
  if (reportsMissions) RunReport::Shared().ReportDistancePoints(gained);
  roundedTotalDistancePoints = rounded;
}

void PlayerPoints::CompleteCombo(bool isStumble, bool isFail) {
  // A growing trick blocks banking, since emptying the stack would leave currentTrick pointing at
  // an entry that is gone. The combo stays as it is for a later call.
  if (currentTrick.has_value()) return;
  const int n = currentCombo.Size();
  if (n >= 1) {
    currentCombo.isStumble = isStumble;
    currentCombo.isLost = isFail;
    if (!isFail) {
      // The number of tricks is the multiplier: 3 tricks worth 200 points together bank 600. The
      // product is taken in 64 bits, so a huge combo is capped rather than overflowing.
      const int banked = SaturateToInt(int64_t{currentCombo.GetPoints()} * n);
      AddSaturated(score, banked);
      if (!isSpecialOn) specialFill += static_cast<float>(banked);
      bestComboPoints = std::max(bestComboPoints, banked);
    }
    // The totals per trick type use the same multiplier, but are updated for a lost combo too.
    AddSaturated(totalFlipTrickPoints, int64_t{n} * currentCombo.GetTrickPoints(TrickType::KickFlip));
    AddSaturated(totalGrabPoints, int64_t{n} * currentCombo.GetTrickPoints(TrickType::Grab));
    AddSaturated(totalGrindPoints, int64_t{n} * currentCombo.GetTrickPoints(TrickType::Grind));
    AddSaturated(totalManualPoints, int64_t{n} * currentCombo.GetTrickPoints(TrickType::Manual));
    AddSaturated(totalWallRidePoints, int64_t{n} * currentCombo.GetTrickPoints(TrickType::WallRide));
    ComboWasCompleted.Raise(currentCombo);
    tricksPerformedInGame += n;
    highestMultiplierInGame = std::max(highestMultiplierInGame, n);
  }
  // The combo is emptied after listeners have received it. The manual allowance is refilled even
  // when there was no trick to bank.
  currentCombo = PointCombo{};
  manualTimeLeft = ConstantsController::Shared().player.ManualTime();
}

}  // namespace gv
