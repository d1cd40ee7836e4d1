#pragma once

#include <optional>
#include <vector>

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "ui/screens/hud/HudContrast.h"
#include "ui/screens/settings/ColourSafePalette.h"
#include "ui/screens/settings/DisplayComfort.h"

namespace gv {

class EnvironmentController;
class GameplayHUDMenuViewController;
class TestCurve;

/// Carries the player's seeing and motion settings into the game every frame: the interface's
/// text size, the run's and the tutorial's reduced motion and the straight course, the
/// high-contrast HUD and the colour-safe palette of hazards and pickups (laid over each tile as
/// it is laid). A change saved on the settings screen shows from the next frame.
class ComfortSettingsController final : public ComponentOf<ComfortSettingsController> {
 public:
  static constexpr std::string_view kTypeName = "ComfortSettingsController";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<ComfortSettingsController>& Fields();

  ComfortSettingsController() = default;
  /// A copy takes the palette only: it applies and subscribes on its own first frame.
  ComfortSettingsController(const ComfortSettingsController& other)
      : ComponentOf<ComfortSettingsController>(other), colourSafePalette(other.colourSafePalette) {}

  /// The alternative colours of hazards and pickups (authored with this component).
  std::vector<PaletteSwap> colourSafePalette;

  void OnFrame() override;
  void OnDestroy() override;

  /// What was applied last; none before the first frame.
  const std::optional<DisplayComfort>& Applied() const { return applied_; }
  const ColourSafePalette& Palette() const { return palette_; }

 private:
  void ApplyTextSize(const DisplayComfort& comfort);
  void ApplyMotion(const DisplayComfort& comfort);
  void ApplyPalette(bool on);
  void RecolourLaidTiles(bool on);
  void ApplyHudContrast(bool on);
  void SubscribeToCourse();
  void Unsubscribe();

  std::optional<DisplayComfort> applied_;
  ColourSafePalette palette_;
  HudContrast hudContrast_;
  CompRef<TestCurve> curve_;
  CompRef<GameplayHUDMenuViewController> hud_;
  CompRef<EnvironmentController> course_;
  EventToken tileToken_ = 0;
  /// Tiles laid lately and the frames they are still recoloured in: what a tile holds may be put
  /// in place as its components start (the daily item's model), up to a fixed step after it was
  /// laid and so possibly in the next frame.
  struct LaidTile {
    NodeRef tile;
    int framesLeft = 2;
  };
  std::vector<LaidTile> laidTiles_;
};

}  // namespace gv
