/*
 * Shows and hides two warning icons from what the run holds this frame. OnFrame first ages the
 * crash timer, then lets NoteRivalCrashes restart it, then sets both icons. A crash is an event,
 * found by comparing the fallen rivals with those of the last frame, while a powerup running out
 * is a state read afresh from the skater.
 */
#include "ui/screens/hud/HudCaptions.h"

#include <algorithm>
#include <cmath>

#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"
#include "core/time/Time.h"
#include "run/control/GameplayController.h"
#include "run/control/RivalSkater.h"
#include "run/skater/Player.h"
#include "ui/screens/settings/DisplayComfort.h"

namespace gv {

namespace {

void ShowCaption(const NodeRef& icon, bool shown) {
  Node* node = icon.Get();
  if (node != nullptr && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

const FieldTable<HudCaptions>& HudCaptions::Fields() {
  static const FieldTable<HudCaptions> table{
      Field("rivalCrashIcon", &HudCaptions::rivalCrashIcon),
      Field("powerupRunningOutIcon", &HudCaptions::powerupRunningOutIcon),
      Field("showSeconds", &HudCaptions::showSeconds, kDurationRange),
      Field("hearingDistance", &HudCaptions::hearingDistance, kLengthRange),
  };
  return table;
}

void HudCaptions::OnFrame() {
  rivalCrashTimeLeft_ = std::max(rivalCrashTimeLeft_ - Time::Shared().DeltaTime(), 0.0f);
  // Noted after the countdown, so a new crash gets the full showSeconds, and noted with captions
  // off too, so switching them on midway shows what is left.
  NoteRivalCrashes();
  const GameplayController* run = GameplayController::Shared();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  const bool captions = DisplayComfort::Read().soundCaptions;
  ShowCaption(rivalCrashIcon, captions && rivalCrashTimeLeft_ > 0.0f);
  ShowCaption(powerupRunningOutIcon, captions && skater != nullptr && skater->points.IsPowerupRunningOut());
}

void HudCaptions::NoteRivalCrashes() {
  GameplayController* run = GameplayController::Shared();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  if (skater == nullptr) {
    fallenRivals_.clear();
    return;
  }
  const float skaterZ = skater->Position().z;
  std::vector<const RivalSkater*> fallen;
  for (const RivalSkater* rival : run->Spawner().Rivals()) {
    if (!rival->HasLost()) continue;
    fallen.push_back(rival);
    // A rival that fell out of earshot is listed all the same, so coming near it later shows
    // nothing.
    const bool newlyFallen = std::find(fallenRivals_.begin(), fallenRivals_.end(), rival) == fallenRivals_.end();
    // The crash is sounded where the rival falls; the caption goes with it as far as it is heard.
    if (newlyFallen && std::fabs(rival->ReferenceZ() - skaterZ) <= hearingDistance) rivalCrashTimeLeft_ = showSeconds;
  }
  // Rivals up again or gone drop out here, so a later fall counts as new.
  fallenRivals_ = std::move(fallen);
}

}  // namespace gv
