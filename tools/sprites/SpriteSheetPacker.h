#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graphics/Image.h"

namespace gv {

/// Packs named pictures into one sheet and writes the index SpriteAtlas reads. The result depends
/// on the pictures and their names alone (not on the order they were given in), so a rebuild
/// gives the same files byte for byte.
class SpriteSheetPacker {
 public:
  /// Empty pixels kept around every sprite, so filtering never picks up a neighbour.
  static constexpr int kPadding = 2;

  /// `scale`: the resolution the pictures were rendered at (1, 2 or 3); nine-slice borders are
  /// given at scale 1 and multiplied by it.
  explicit SpriteSheetPacker(int scale) : scale_(scale) {}

  /// False, with the reason in Error(), for a second sprite of the same name or an empty picture.
  bool Add(const std::string& name, Image picture);
  /// Borders [left, bottom, right, top] at scale 1 by sprite name. False when a name has no
  /// sprite, or the borders are malformed or leave no middle to stretch.
  bool SetBorders(const nlohmann::json& borders);

  /// Places every sprite and draws the sheet.
  void Pack();
  const Image& Sheet() const { return sheet_; }
  /// {"image": imageName, "sprites": {name: {"rect", "border", "scale"}}}; "border" only for
  /// nine-slice sprites.
  nlohmann::json Index(const std::string& imageName) const;
  const std::string& Error() const { return error_; }

 private:
  struct Sprite {
    std::string name;
    Image picture;
    std::array<int, 4> border{};  ///< left, bottom, right, top, in the sheet's pixels
    int x = 0, y = 0;
  };
  /// Shelf packing at one sheet width; the height it needs.
  int Place(int width);

  int scale_;
  std::vector<Sprite> sprites_;
  Image sheet_;
  std::string error_;
};

}  // namespace gv
