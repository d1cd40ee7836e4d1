#include "app/common/RunCounter.h"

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
  }
  if (!on_) return;
  last_ = {skater->points.score, skater->coins, skater->points.distanceTraveled, false};
  if (run->IsOver()) End(false);
}

}  // namespace gv
