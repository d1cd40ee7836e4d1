#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics/Image.h"

namespace gv {

/// One picture inside a sprite atlas, in the atlas's pixels (origin top left, rows down).
struct SpriteFrame {
  int x = 0, y = 0, width = 0, height = 0;
  /// Nine-slice borders in pixels: left, bottom, right, top. All zero: the sprite stretches whole.
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  /// The resolution the picture was drawn for: 1 at the reference size, 2 or 3 for denser screens.
  float scale = 1.0f;

  bool IsNineSliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

/// Named pictures packed into one image, so a whole screen draws from one texture. The index is a
/// JSON file beside the image:
///   {"image": "sprites.png",
///    "sprites": {"coin": {"rect": [x, y, w, h], "border": [l, b, r, t], "scale": 2}, ...}}
/// ("border" and "scale" may be left out). A malformed entry is a log line and is left out; the
/// other sprites still load.
///
/// The game's interface sheet is ui/sprites.json, built from data/ui at three resolutions: scale 1
/// draws one pixel per point of a 390 × 844 point portrait phone, ui/sprites@2x.json and
/// ui/sprites@3x.json two and three. A screen takes the sheet ScaleForScreen names, so pictures
/// are drawn close to one sheet pixel per screen pixel.
class SpriteAtlas {
 public:
  /// The sheet's scale for a screen of this many pixels: its pixels per point when 390 × 844
  /// points are fitted into it (either way up), rounded up unless less than 0.15 over a whole
  /// scale; 1 to 3.
  static int ScaleForScreen(int widthPixels, int heightPixels);
  /// The screen's pixels per point with 390 × 844 points fitted in (either way up), unrounded:
  /// the size a point of the art takes on that screen.
  static double PixelsPerPoint(int widthPixels, int heightPixels);
  /// "ui/sprites.json" at scale 1, "ui/sprites@2x.json" at 2, and so on.
  static std::string IndexPathForScale(std::string_view indexPath, int scale);

  /// Reads the index and the image it names (relative to the index's folder). False, with a log
  /// line, when either cannot be read; the atlas is then empty.
  bool Load(const std::string& indexPath);

  bool IsLoaded() const { return !image_.Empty(); }
  const Image& Atlas() const { return image_; }
  /// The frame of `name`, or nullptr when the atlas has no such sprite.
  const SpriteFrame* Find(std::string_view name) const;
  size_t Count() const { return frames_.size(); }
  /// Every sprite's name, in alphabetical order.
  std::vector<std::string> Names() const;

 private:
  Image image_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
};

}  // namespace gv
