#include "run/autoplay/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/physics/BoxVolume.h"
#include "core/time/Time.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// Lanes the bot considers besides where it is and where it was heading.
constexpr float kLaneSpacing = 2.0f;
constexpr float kOuterLane = 13.0f;
// Lines closer than this to a lane already considered add nothing, units.
constexpr float kSameLane = 0.3f;
// At most this many lanes are ridden through each step.
constexpr size_t kMaxLanes = 28;
// Moments a jump may be put off to; the bot jumps only when "now" is the best of them.
constexpr std::array<float, 8> kJumpDelays{-1.0f, 0.0f, 2.0f / 30.0f, 4.0f / 30.0f, 0.2f, 0.3f, 0.45f, 0.6f};
// Sideways speeds of a jump off a rail, as fractions of full steering.
constexpr std::array<float, 5> kRailJumpSides{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
// How plans are weighed. Surviving outweighs everything: a second more before a crash is worth
// far more than any pickup; then what the ride collects (a coin is 1), then calm steering.
constexpr float kPerSecondSurvived = 100.0f;
constexpr float kNoCrashSeen = 50.0f;
constexpr float kSteerCost = 0.12f;          // per unit steered away from where the skater is
constexpr float kChangeOfMindCost = 0.08f;   // per unit away from the lane chosen last step
constexpr float kOffMiddleCost = 0.01f;      // per unit away from the course's middle
constexpr float kJumpCost = 0.5f;            // a jump for nothing is not taken...
constexpr float kTrickJumpWorth = 0.8f;      // ...until a while on the ground makes its flip worth it
constexpr float kStumbleCost = 20.0f;        // a stumble halves the combo
// Time after which a jump for its own sake (the flip it starts) is fully wanted, seconds.
constexpr float kTrickAppetite = 2.5f;
// Time between manuals, seconds; the manual time a combo must still have for one; and how close
// to a landing a manual is asked for in the air, seconds.
constexpr float kManualPause = 3.0f;
constexpr float kManualTimeNeeded = 0.5f;
constexpr float kManualLandingTime = 0.1f;
// Air time needed to start a grab or a flip, and to still hold a grab, seconds.
constexpr float kGrabAirTime = 0.6f;
constexpr float kFlipAirTime = 0.75f;
constexpr float kReleaseGrabTime = 0.3f;

}  // namespace

AutoplayBot& AutoplayBot::Install(Engine& engine, GameplayController& run) {
  if (AutoplayBot* installed = engine.GetSystem<AutoplayBot>()) {
    installed->Ride(run);
    installed->SetEnabled(true);
    return *installed;
  }
  return engine.AddSystem(std::make_unique<AutoplayBot>(run));
}

AutoplayBot::AutoplayBot(GameplayController& run) : run_(&run) {}

AutoplayBot::~AutoplayBot() { StopFollowing(); }

void AutoplayBot::Ride(GameplayController& run) {
  run_ = CompRef<GameplayController>(&run);
  StopFollowing();
  sight_.Forget();
}

void AutoplayBot::FollowSkater(Player& skater) {
  if (followed_.Get() == &skater) return;
  StopFollowing();
  followed_ = CompRef<Player>(&skater);
  shiftToken_ = skater.SceneShouldMove.Subscribe([this](const Vec3& amount) { courseShift_ += amount.z; });
  sight_.Forget();
}

void AutoplayBot::StopFollowing() {
  if (Player* skater = followed_.Get()) skater->SceneShouldMove.Unsubscribe(shiftToken_);
  followed_ = {};
  shiftToken_ = 0;
  courseShift_ = 0.0f;
  keptPlan_.reset();
}

RideTuning AutoplayBot::Tuning(const Player& skater) const {
  const PlayerDataModule& player = ConstantsController::Shared().player;
  RideTuning tuning;
  tuning.gravity = player.gravity;
  tuning.wallRideGravity = player.wallRideGravity;
  const bool super = skater.points.HasSuperJump();
  tuning.jumpForce = super ? player.SuperJumpForce() : player.JumpForce();
  tuning.rampJumpForce = super ? player.SuperJumpForce() : player.VerticalForce();
  tuning.rampsLaunch = !super;
  tuning.maxSteering = player.maxSteeringMagnitude;
  tuning.dropForce = player.dropForce;
  return tuning;
}

RideStart AutoplayBot::StartOf(const Player& skater) const {
  const SkaterMover& mover = skater.mover;
  RideStart start;
  start.position = skater.Position();
  start.sideSpeed = mover.Velocity().x;
  start.verticalSpeed = mover.Velocity().y;
  start.forwardSpeed = mover.TargetVelocity().z;
  start.grounded = mover.TouchedFloor();
  start.grinding = skater.points.isGrinding;
  start.wallRide = skater.points.isWallRide;
  start.flipLeft = std::max(RidePredictor::kFlipTurnTime - sinceFlip_, 0.0f);
  start.onRamp = mover.IsGroundedOnRamp();
  if (const BoxVolume* floor = mover.FloorPiece(); start.onRamp && floor != nullptr) {
    start.rampLaunch = RampLaunch(*floor);
  }
  return start;
}

void AutoplayBot::AfterFixedStep() {
  GameplayController* run = run_.Get();
  if (!enabled_ || run == nullptr || run->IsPaused()) return;
  Player* skater = run->player.Get();
  if (skater == nullptr) return;
  FollowSkater(*skater);
  const float shift = courseShift_;
  courseShift_ = 0.0f;
  if (!skater->IsRunning() || skater->HasLost()) {
    sight_.Forget();
    keptPlan_.reset();
    decision_ = {};
    return;
  }
  const float step = Time::Shared().FixedDeltaTime() * run->GameTimeScale();
  const SkaterMover& mover = skater->mover;
  // The sight reaches as far as the prediction may ride, and a little beyond.
  const float ahead = std::max(40.0f, mover.TargetVelocity().z * kHorizon * RidePredictor::kReachFactor + 10.0f);
  sight_.Look(skater->Position(), ahead, shift, step);
  const RidePredictor predictor(sight_.Volumes(), Tuning(*skater), kHorizon);

  sinceManual_ += step;
  sinceFlip_ += step;
  const bool rolling = !skater->points.isWallRide && !mover.RidesQuarterPipe() && mover.TouchedFloor() &&
                       !skater->points.isGrinding;
  if (!rolling) keptPlan_.reset();
  if (skater->points.isWallRide) {
    RideWall(*run, *skater, predictor);
    return;
  }
  if (mover.RidesQuarterPipe()) {
    RidePipe(*run, *skater);
    return;
  }
  // Just after leaving the ground the run still takes steering and jumps for a moment; the bot
  // counts itself airborne at once, so a jump is never asked for twice.
  if (!skater->mover.TouchedFloor()) {
    RideAir(*run, *skater, predictor);
  } else if (skater->points.isGrinding) {
    sinceAir_ = 0.0f;
    RideRail(*run, *skater, predictor);
  } else {
    sinceAir_ += step;
    RideGround(*run, *skater, predictor);
  }
}

void AutoplayBot::Jump(GameplayController& run) {
  // Every jump, and a tap in the air, starts a flip.
  run.MovePlayerUp();
  sinceFlip_ = 0.0f;
}

void AutoplayBot::Decide(const char* mode, const Choice& choice) {
  decision_.mode = mode;
  decision_.targetX = choice.plan.targetX;
  decision_.jumpAfter = choice.plan.jumpAfter;
  decision_.foreseen = choice.outcome.survived;
  decision_.crashAhead = choice.outcome.crashed;
}

float AutoplayBot::Score(const RideOutcome& outcome, const RidePlan& plan, const Player& skater) const {
  const float x = skater.Position().x;
  // Landing a jump before its flip has turned is a stumble, and a second stumble while the
  // first one's window is open is a crash.
  const bool stumbles = outcome.landsMidFlip;
  const bool secondStumble = stumbles && skater.mover.StumbleWindowOpen();
  const float survived = secondStumble ? std::min(outcome.survived, outcome.timeToLand) : outcome.survived;
  const bool crashed = outcome.crashed || secondStumble;
  float score = std::min(survived, kHorizon) * kPerSecondSurvived + (crashed ? 0.0f : kNoCrashSeen);
  if (stumbles) score -= kStumbleCost;
  score += outcome.reward;
  score -= kSteerCost * std::fabs(plan.targetX - x) + kChangeOfMindCost * std::fabs(plan.targetX - lastTargetX_);
  score -= kOffMiddleCost * std::fabs(plan.targetX);
  if (plan.jumpAfter >= 0.0f) score += std::min(sinceAir_ / kTrickAppetite, 1.0f) * kTrickJumpWorth - kJumpCost;
  return score;
}

AutoplayBot::Choice AutoplayBot::Evaluate(const RidePredictor& predictor, const RideStart& start,
                                          const RidePlan& plan, const Player& skater) const {
  Choice choice;
  choice.plan = plan;
  choice.outcome = predictor.Predict(start, plan);
  choice.score = Score(choice.outcome, plan, skater);
  return choice;
}

void AutoplayBot::RideGround(GameplayController& run, const Player& skater, const RidePredictor& predictor) {
  const RideStart start = StartOf(skater);
  const float step = Time::Shared().FixedDeltaTime() * run.GameTimeScale();
  Choice best;
  if (!FollowKeptPlan(predictor, start, skater, step, best)) {
    best = SearchGround(predictor, start, skater);
    stepsSinceSearch_ = 0;
  }
  // A plan that already crashes is searched again on every step: the way out may open any moment.
  keptPlan_ = best.outcome.crashed ? std::nullopt : std::optional<RidePlan>(best.plan);
  lastTargetX_ = best.plan.targetX;
  Decide("ground", best);
  const float maxSteering = ConstantsController::Shared().player.maxSteeringMagnitude;
  run.UpdateHorizontalInputNormalized(
      RidePredictor::SteeringToward(best.plan.targetX, start.position.x, maxSteering) / maxSteering);
  if (best.plan.jumpAfter == 0.0f) {
    Jump(run);
    sinceAir_ = 0.0f;
    keptPlan_.reset();
    return;
  }
  ConsiderManual(run, skater, best);
}

bool AutoplayBot::FollowKeptPlan(const RidePredictor& predictor, const RideStart& start, const Player& skater,
                                 float step, Choice& followed) {
  if (!keptPlan_ || ++stepsSinceSearch_ >= kStepsPerSearch) return false;
  RidePlan plan = *keptPlan_;
  if (plan.jumpAfter >= 0.0f) {
    if (!CanJump(skater)) return false;
    // The planned jump comes one step nearer; within half a step it is now.
    plan.jumpAfter -= step;
    if (plan.jumpAfter <= step * 0.5f) plan.jumpAfter = 0.0f;
  }
  followed = Evaluate(predictor, start, plan, skater);
  // Something new in sight that the plan runs into: look at every lane again.
  return !followed.outcome.crashed;
}

AutoplayBot::Choice AutoplayBot::SearchGround(const RidePredictor& predictor, const RideStart& start,
                                              const Player& skater) const {
  const bool canJump = CanJump(skater);
  const std::vector<float> lanes = Lanes(start.position.x);

  // Every lane is ridden straight; jumps are tried only where they may pay: in lanes that crash
  // or take a ramp, and in the best lane for the trick a jump starts.
  std::vector<Choice> straight;
  straight.reserve(lanes.size());
  size_t bestStraight = 0;
  for (const float lane : lanes) {
    RidePlan plan;
    plan.targetX = lane;
    straight.push_back(Evaluate(predictor, start, plan, skater));
    if (straight.back().score > straight[bestStraight].score) bestStraight = straight.size() - 1;
  }
  Choice best = straight[bestStraight];
  if (!canJump) return best;
  for (size_t i = 0; i < straight.size(); ++i) {
    const RideOutcome& rolled = straight[i].outcome;
    if (!rolled.crashed && !rolled.meetsRamp && i != bestStraight) continue;
    for (const float delay : kJumpDelays) {
      // A jump after the crash it should clear is no help.
      if (delay < 0.0f || (rolled.crashed && delay >= rolled.survived)) continue;
      RidePlan plan = straight[i].plan;
      plan.jumpAfter = delay;
      const Choice choice = Evaluate(predictor, start, plan, skater);
      if (choice.score > best.score) best = choice;
    }
  }
  return best;
}

std::vector<float> AutoplayBot::Lanes(float x) const {
  std::vector<float> lanes{x, lastTargetX_};
  for (float lane = -kOuterLane; lane <= kOuterLane + 1e-3f; lane += kLaneSpacing) lanes.push_back(lane);
  // The lines of rails and of pickups ahead: a rail is only caught, and a coin line only
  // collected, by riding right along it.
  auto addLine = [&lanes](float line) {
    if (std::fabs(line) > kOuterLane || lanes.size() >= kMaxLanes) return;
    for (const float lane : lanes) {
      if (std::fabs(lane - line) < kSameLane) return;
    }
    lanes.push_back(line);
  };
  for (const SeenVolume& volume : sight_.Volumes()) {
    if (volume.kind == SightKind::Rail) addLine(volume.railX);
  }
  for (const SeenVolume& volume : sight_.Volumes()) {
    if (volume.kind == SightKind::Coin || volume.kind == SightKind::Powerup || volume.kind == SightKind::Food) {
      addLine((volume.min.x + volume.max.x) * 0.5f);
    }
  }
  return lanes;
}

bool AutoplayBot::CanJump(const Player& skater) {
  // The run takes no jump before the start animation has played, nor while a loop or a pipe
  // carries the skater along its curve.
  const SkaterMover& mover = skater.mover;
  return mover.ControlsActivated() && !mover.RidesLoop() && !mover.RidesQuarterPipe();
}

void AutoplayBot::RideRail(GameplayController& run, const Player& skater, const RidePredictor& predictor) {
  const RideStart start = StartOf(skater);
  const float maxSteering = ConstantsController::Shared().player.maxSteeringMagnitude;
  RidePlan stay;
  stay.targetX = start.position.x;
  Choice best = Evaluate(predictor, start, stay, skater);
  for (const float delay : kJumpDelays) {
    if (delay < 0.0f || !CanJump(skater)) continue;
    for (const float side : kRailJumpSides) {
      RidePlan plan = stay;
      plan.jumpAfter = delay;
      plan.takeOffSideSpeed = side * maxSteering;
      plan.targetX = start.position.x + plan.takeOffSideSpeed * kHorizon;
      const Choice choice = Evaluate(predictor, start, plan, skater);
      // Jumping off a rail is only worth it when staying on is worse.
      if (choice.score > best.score + 1.0f) best = choice;
    }
  }
  lastTargetX_ = start.position.x;
  Decide("rail", best);
  if (best.plan.jumpAfter == 0.0f) {
    run.UpdateRailHorizontalInputNormalized(best.plan.takeOffSideSpeed / maxSteering);
    Jump(run);
  }
}

void AutoplayBot::RideAir(GameplayController& run, const Player& skater, const RidePredictor& predictor) {
  const RideStart start = StartOf(skater);
  RidePlan coast;
  coast.targetX = start.position.x;
  const Choice coasting = Evaluate(predictor, start, coast, skater);
  Decide("air", coasting);

  RidePlan drop = coast;
  drop.slam = true;
  const bool slamming = start.verticalSpeed <= ConstantsController::Shared().player.dropForce;
  if (!slamming) {
    const Choice dropping = Evaluate(predictor, start, drop, skater);
    // A slam that lands in a stumble with the stumble window open only trades one crash for another.
    const bool saves = coasting.outcome.crashed && dropping.score > coasting.score;
    // A slam that misses its rail lands mid-trick: taken only while a stumble would not end the run.
    const bool grinds = dropping.outcome.landsOnRail && !coasting.outcome.landsOnRail && !dropping.outcome.crashed &&
                        !skater.mover.StumbleWindowOpen();
    if (saves || grinds) {
      Decide("air", dropping);
      if (skater.points.isGrab) run.CancelGrab();
      run.MovePlayerDown();
      return;
    }
  }
  AirTricks(run, skater, coasting.outcome);
}

void AutoplayBot::AirTricks(GameplayController& run, const Player& skater, const RideOutcome& coast) {
  const PlayerPoints& points = skater.points;
  const float timeToLand = coast.timeToLand < 0.0f ? kHorizon : coast.timeToLand;
  // Heading for a crash the bot may have misjudged (a landing it cannot see as safe), it comes down
  // clean: landing mid-trick would be a stumble.
  if (coast.crashed) {
    if (points.isGrab) run.CancelGrab();
    return;
  }
  if (points.isGrab) {
    if (timeToLand < kReleaseGrabTime) run.CancelGrab();
    return;
  }
  // A tap within the moment after take-off would be a second jump, not a flip.
  const bool flipReady = skater.mover.KickFlipCooldown() <= 0.0f && !skater.Grounded();
  if (flipReady && timeToLand > kFlipAirTime) {
    Jump(run);
    return;
  }
  if (!flipReady && timeToLand > kGrabAirTime) {
    run.PerformGrabTrick(static_cast<Player::TrickDirection>(grabCount_++ % 4));
    return;
  }
  // Land into a manual when the way on is clear.
  if (timeToLand < kManualLandingTime && !coast.crashed && WantsManual(points)) {
    run.PerformManual();
    sinceManual_ = 0.0f;
  }
}

bool AutoplayBot::WantsManual(const PlayerPoints& points) const {
  return !points.isInManual && points.manualTimeLeft > kManualTimeNeeded && sinceManual_ >= kManualPause;
}

void AutoplayBot::ConsiderManual(GameplayController& run, const Player& skater, const Choice& best) {
  if (!WantsManual(skater.points) || best.outcome.crashed || best.plan.jumpAfter >= 0.0f) return;
  run.PerformManual();
  sinceManual_ = 0.0f;
}

void AutoplayBot::RidePipe(GameplayController& run, const Player& skater) {
  // Steering drives the ride along a pipe's curve: toward the course's middle it rolls back down
  // and out at the foot.
  const float x = skater.Position().x;
  decision_ = {};
  decision_.mode = "pipe";
  run.UpdateHorizontalInputNormalized(x > 0.0f ? -1.0f : 1.0f);
  lastTargetX_ = 0.0f;
}

void AutoplayBot::RideWall(GameplayController& run, const Player& skater, const RidePredictor& predictor) {
  const RideStart start = StartOf(skater);
  RidePlan hang;
  hang.targetX = start.position.x;
  Choice best = Evaluate(predictor, start, hang, skater);
  // The push goes away from the wall the skater rides.
  const float push = skater.mover.IsWallRideOnLeft() ? 1.0f : -1.0f;
  for (const float delay : kJumpDelays) {
    if (delay < 0.0f || !CanJump(skater)) continue;
    RidePlan plan = hang;
    plan.jumpAfter = delay;
    plan.takeOffSideSpeed = push * ConstantsController::Shared().player.wallRidePushOffForce;
    plan.targetX = start.position.x + plan.takeOffSideSpeed * kHorizon;
    const Choice choice = Evaluate(predictor, start, plan, skater);
    if (choice.score > best.score) best = choice;
  }
  Decide("wall", best);
  if (best.plan.jumpAfter == 0.0f) Jump(run);
}

}  // namespace gv
