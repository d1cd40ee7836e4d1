#pragma once

#include <vector>

#include "core/math/Color.h"
#include "core/math/Vec2.h"
#include "core/scene/Refs.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"

namespace gv {

class Node;

/// The high-contrast look of the HUD: every label gets a solid black outline, the dark panels
/// behind texts and meters become nearly opaque, and the faint tracks of the meters stronger, so
/// the HUD reads over the brightest stretch of course. The authored look is kept and put back
/// when the look is switched off.
class HudContrast {
 public:
  /// Strengthens every label and backdrop under `root` not strengthened yet (trick rows come
  /// and go during a run, so this runs every frame while the look is on).
  void Apply(Node& root);
  /// The authored look again on everything still there.
  void Restore();
  bool IsApplied() const { return !texts_.empty() || !images_.empty(); }

 private:
  struct TextLook {
    CompRef<UiText> text;
    TextEffect effect;
    Color effectColor;
    Vec2 effectDistance;
  };
  struct ImageLook {
    CompRef<UiImage> image;
    Color color;
  };

  void Strengthen(UiText& text);
  void Strengthen(UiImage& image);

  std::vector<TextLook> texts_;
  std::vector<ImageLook> images_;
};

}  // namespace gv
