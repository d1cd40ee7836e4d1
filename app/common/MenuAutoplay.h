#pragma once

#include <memory>

#include "core/engine/Engine.h"
#include "core/scene/Refs.h"

namespace gv {

class AutoplayBot;
class GameplayController;

/// The autoplay bot in the game played through its screens: the run controller appears only once
/// the root screen has set the runs up, so the bot joins then and rides every run the screens
/// start (it stands still outside a run). The screens themselves are left to the player or to a
/// script: the bot only rides. Added to the engine's systems after the physics world, as the bot
/// itself would be.
class MenuAutoplay final : public EngineSystem {
 public:
  MenuAutoplay();
  ~MenuAutoplay() override;
  MenuAutoplay(const MenuAutoplay&) = delete;
  MenuAutoplay& operator=(const MenuAutoplay&) = delete;

  void BeforeFrame() override;
  void AfterFixedStep() override;

  /// The bot rides, or stands aside for the player (or a script). On when made.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  /// The bot, or nullptr before the runs are set up.
  const AutoplayBot* Bot() const { return bot_.get(); }

 private:
  std::unique_ptr<AutoplayBot> bot_;
  CompRef<GameplayController> riding_;
  bool enabled_ = true;
};

}  // namespace gv
