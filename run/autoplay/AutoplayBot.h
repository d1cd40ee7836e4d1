#pragma once

#include <optional>

#include "core/engine/Engine.h"
#include "core/events/Event.h"
#include "core/scene/Refs.h"
#include "run/autoplay/CourseSight.h"
#include "run/autoplay/RidePredictor.h"

namespace gv {

class GameplayController;
class Player;
class PlayerPoints;

/// Plays the main run the way a player at the HUD does: after every fixed step it looks at the
/// course ahead, rides the moves it could make next through a short prediction, and acts for the
/// next step only through the run controller's HUD calls — steering, jump, drop, manual, grab,
/// grab cancel and rail steering. It dodges what it cannot clear, ollies what it can, takes ramps
/// and rails, flips and grabs in the air, rides manuals and collects pickups on the way. It uses no
/// randomness and reads no clock of its own, so a seed replays the same ride.
///
/// The front ends turn it on with one call:
///   AutoplayBot& bot = AutoplayBot::Install(engine, *GameplayController::Shared());
/// and may pause it with SetEnabled(false) (for example while a human takes over).
class AutoplayBot final : public EngineSystem {
 public:
  /// What the bot decided on its last look, for traces.
  struct Decision {
    const char* mode = "idle";  ///< "idle", "ground", "rail", "air", "wall" or "pipe"
    float targetX = 0.0f;       ///< the lane steered toward
    float jumpAfter = -1.0f;    ///< seconds until the planned jump; negative: none
    float foreseen = 0.0f;      ///< seconds of the best plan ridden without a crash
    bool crashAhead = false;    ///< even the best plan crashes within the horizon
  };

  /// Seconds of riding the bot predicts ahead.
  static constexpr float kHorizon = 1.3f;
  /// On the ground every lane is searched once in this many steps; in between the bot keeps to
  /// its plan while the plan stays clear (a player does not rethink the whole course every frame).
  static constexpr int kStepsPerSearch = 4;

  /// Adds the bot to the engine's systems, riding `run`, enabled. A second call returns the bot
  /// already installed, now riding `run`.
  static AutoplayBot& Install(Engine& engine, GameplayController& run);

  explicit AutoplayBot(GameplayController& run);
  ~AutoplayBot() override;
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  void Ride(GameplayController& run);

  /// Decides after each fixed step what the HUD would do before the next.
  void AfterFixedStep() override;
  const Decision& LastDecision() const { return decision_; }

 private:
  struct Choice {
    RidePlan plan;
    RideOutcome outcome;
    float score = 0.0f;
  };

  void FollowSkater(Player& skater);
  void StopFollowing();
  RideTuning Tuning(const Player& skater) const;
  RideStart StartOf(const Player& skater) const;
  static bool CanJump(const Player& skater);
  /// Where the skater might ride over the next moments: where it is and was heading, an even
  /// spread across the course, and the lines of the rails and pickups it sees.
  std::vector<float> Lanes(float x) const;

  void RideGround(GameplayController& run, const Player& skater, const RidePredictor& predictor);
  /// The plan kept from an earlier step, one step on, when its time for a new search has not come
  /// and it still rides clear; false otherwise.
  bool FollowKeptPlan(const RidePredictor& predictor, const RideStart& start, const Player& skater, float step,
                      Choice& followed);
  /// The best of every lane ridden straight and the jumps worth trying.
  Choice SearchGround(const RidePredictor& predictor, const RideStart& start, const Player& skater) const;
  void RideRail(GameplayController& run, const Player& skater, const RidePredictor& predictor);
  void RideAir(GameplayController& run, const Player& skater, const RidePredictor& predictor);
  void RideWall(GameplayController& run, const Player& skater, const RidePredictor& predictor);
  void RidePipe(GameplayController& run, const Player& skater);
  /// How good an outcome is: surviving first, then what it collects, then calm steering.
  float Score(const RideOutcome& outcome, const RidePlan& plan, const Player& skater) const;
  Choice Evaluate(const RidePredictor& predictor, const RideStart& start, const RidePlan& plan,
                  const Player& skater) const;
  void ConsiderManual(GameplayController& run, const Player& skater, const Choice& best);
  bool WantsManual(const PlayerPoints& points) const;
  void AirTricks(GameplayController& run, const Player& skater, const RideOutcome& coast);

  void Decide(const char* mode, const Choice& choice);
  /// The jump action: an ollie, a push off a wall or rail, or in the air a flip.
  void Jump(GameplayController& run);

  CompRef<GameplayController> run_;
  CourseSight sight_;
  Decision decision_;
  bool enabled_ = true;

  CompRef<Player> followed_;       ///< the skater whose scene shifts are counted
  EventToken shiftToken_ = 0;
  float courseShift_ = 0.0f;       ///< scene shift along z since the last look, units

  float lastTargetX_ = 0.0f;       ///< lane chosen on the previous step
  float sinceAir_ = 0.0f;          ///< seconds rolling since the last jump (tricks are wanted more the longer)
  float sinceManual_ = 0.0f;       ///< seconds since the last manual was asked for
  float sinceFlip_ = 1.0f;         ///< seconds since the last jump action (each starts a flip)
  int grabCount_ = 0;              ///< grabs asked for; picks the swipe direction in turn
  std::optional<RidePlan> keptPlan_;  ///< the ground plan followed; none off the ground or in danger
  int stepsSinceSearch_ = 0;       ///< steps since every lane was last searched
};

}  // namespace gv
