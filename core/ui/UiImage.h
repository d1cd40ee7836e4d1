#pragma once

#include <string>

#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// A picture filling its node's layout rectangle: a sprite of the interface atlas tinted by
/// `color`, or the plain colour when no sprite is named (or the atlas has none of that name).
class UiImage final : public ComponentOf<UiImage> {
 public:
  static constexpr std::string_view kTypeName = "UiImage";
  static const FieldTable<UiImage>& Fields();  ///< see RegisterUiComponents

  std::string sprite;  ///< name in the interface atlas; empty: a plain rectangle
  Color color = Color::White();
  ImageType type = ImageType::Simple;  ///< authored as "imageType"; Sliced uses the sprite's nine-slice borders
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  ///< 0 ... 1 of the picture shown (Filled only)
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  /// top. Radial: 0 starts at the top, 1 at the right, 2 at the bottom, 3 at the left.
  int fillOrigin = 0;
  bool fillClockwise = true;  ///< radial fills only
  bool raycastTarget = true;  ///< takes the pointer in hit tests (with a button or slider on its node)
};

}  // namespace gv
