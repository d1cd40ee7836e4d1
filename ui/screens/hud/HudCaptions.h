#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RivalSkater;

/// Sound captions in the run: small HUD icons that show the warnings the game sounds, from the
/// same moment, while the player's sound captions are on (whether the sound is on or not). A
/// rival crashing within earshot shows its icon for a moment; a powerup running out (its last
/// seconds, which the skater sounds as they begin) shows its icon until the powerup has ended.
class HudCaptions final : public ComponentOf<HudCaptions> {
 public:
  static constexpr std::string_view kTypeName = "HudCaptions";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<HudCaptions>& Fields();

  NodeRef rivalCrashIcon;
  NodeRef powerupRunningOutIcon;
  float showSeconds = 2.5f;       ///< how long a one-off warning's icon stays, seconds
  float hearingDistance = 30.0f;  ///< world units along the course: a rival crashing this near is heard

  void OnFrame() override;

  /// Seconds the rival-crash icon still shows.
  float RivalCrashTimeLeft() const { return rivalCrashTimeLeft_; }

 private:
  void NoteRivalCrashes();

  float rivalCrashTimeLeft_ = 0.0f;
  std::vector<const RivalSkater*> fallenRivals_;  ///< rivals down as of the last frame
};

}  // namespace gv
