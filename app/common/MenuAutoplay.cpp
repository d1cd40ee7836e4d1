/*
 * Binds the bot to whichever run controller is currently shared, checked before each frame, and
 * passes fixed steps and the on/off switch on to it once it exists.
 */
#include "app/common/MenuAutoplay.h"

#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {

MenuAutoplay::MenuAutoplay() = default;
MenuAutoplay::~MenuAutoplay() = default;

void MenuAutoplay::BeforeFrame() {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr || run == riding_.Get()) return;
  riding_ = CompRef<GameplayController>(run);
  if (bot_ == nullptr) {
    bot_ = std::make_unique<AutoplayBot>(*run);
    // Carries over a SetEnabled call made before there was a bot to receive it.
    bot_->SetEnabled(enabled_);
  } else {
    // The main scene was loaded again, with a run controller of its own.
    bot_->Ride(*run);
  }
}

void MenuAutoplay::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (bot_ != nullptr) bot_->SetEnabled(enabled);
}

void MenuAutoplay::AfterFixedStep() {
  if (bot_ != nullptr) bot_->AfterFixedStep();
}

}  // namespace gv
