#include "app/common/RunCounter.h"

#include <algorithm>

#include "app/common/PowerupTimers.h"
#include "run/control/GameplayController.h"

namespace gv {

RunCounter::~RunCounter() { Unfollow(); }

void RunCounter::Follow(GameplayController* run) {
  if (run == run_.Get()) return;
  Unfollow();
  run_ = CompRef<GameplayController>(run);
  on_ = false;
  if (run != nullptr) resetToken_ = run->GameDidReset.Subscribe([this] { OnReset(); });
}

void RunCounter::Unfollow() {
  if (GameplayController* run = run_.Get()) run->GameDidReset.Unsubscribe(resetToken_);
  run_ = {};
}

// A restart resets and starts again within one frame: the reset ends the run that was on, and
// the look after the frame sees the new one start.
void RunCounter::OnReset() {
  if (on_) End(true);
}

void RunCounter::End(bool quit) {
  last_.quit = quit;
  ended_.push_back(last_);
  on_ = false;
}

void RunCounter::AfterFrame() {
  Follow(GameplayController::Shared());
  const GameplayController* run = run_.Get();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  if (skater == nullptr) return;
  // The skater keeps running through its crashes until the run is reset, so a run whose offer
  // ran out stays ended until then.
  if (!on_ && skater->IsRunning() && !run->IsOver()) {
    ++started_;
    on_ = true;
    last_ = {};
  }
  if (!on_) return;
  last_.score = skater->points.score;
  last_.coins = skater->coins;
  last_.distance = skater->points.distanceTraveled;
  for (const auto& [name, left] : PowerupTimers(skater->points)) {
    if (left <= 0.0f) continue;
    float& longest = last_.longestPowerups[name];
    longest = std::max(longest, left);
  }
  if (run->IsOver()) End(false);
}

}  // namespace gv
