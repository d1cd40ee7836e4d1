/*
 * Lays pictures out in rows, copies their pixels into one sheet and describes the result as JSON.
 * Pictures must be added first, because the border table is matched against their names; packing
 * then fixes the positions that both the sheet and the index are built from. A step that refuses
 * its input returns false and leaves the reason in error_.
 */
#include "tools/sprites/SpriteSheetPacker.h"

#include <algorithm>

namespace gv {

bool SpriteSheetPacker::Add(const std::string& name, Image picture) {
  if (picture.Empty()) {
    error_ = name + ": the picture is empty";
    return false;
  }
  for (const Sprite& sprite : sprites_) {
    if (sprite.name == name) {
      error_ = name + ": two pictures have this name";
      return false;
    }
  }
  sprites_.push_back({name, std::move(picture), {}, 0, 0});
  return true;
}

bool SpriteSheetPacker::SetBorders(const nlohmann::json& borders) {
  // Text that failed to parse arrives from the tool's main as a discarded value, which is not an
  // object either and so is refused here.
  if (!borders.is_object()) {
    error_ = "borders: expected an object of sprite names";
    return false;
  }
  for (const auto& item : borders.items()) {
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    const auto sprite = std::find_if(sprites_.begin(), sprites_.end(), [&](const Sprite& s) { return s.name == name; });
    if (sprite == sprites_.end()) {
      error_ = "borders." + name + ": no sprite has this name";
      return false;
    }
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number_integer() && v >= 0; })) {
      error_ = "borders." + name + ": expected [left, bottom, right, top] in whole pixels";
      return false;
    }
    for (size_t i = 0; i < 4; ++i) sprite->border[i] = value[i].get<int>() * scale_;
    const auto& b = sprite->border;
    // Compared after scaling, in the picture's own pixels: at scale 2, left 10 and right 10 take
    // 20 + 20, so a picture 40 wide is refused and one 41 wide keeps a single middle column.
    if (b[0] + b[2] >= sprite->picture.Width() || b[1] + b[3] >= sprite->picture.Height()) {
      error_ = "borders." + name + ": the borders leave no middle to stretch";
      return false;
    }
  }
  return true;
}

int SpriteSheetPacker::Place(int width) {
  int x = 0, y = 0, shelf = 0;
  for (Sprite& sprite : sprites_) {
    const int w = sprite.picture.Width() + kPadding, h = sprite.picture.Height() + kPadding;
    // Here w already holds one padding and the extra one is the sheet's right edge, so a picture
    // 60 wide just fits a width of 64. The x > 0 test keeps a shelf's first picture from opening
    // another, empty shelf.
    if (x + w + kPadding > width && x > 0) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    sprite.x = x + kPadding;
    sprite.y = y + kPadding;
    x += w;
    shelf = std::max(shelf, h);
  }
  return y + shelf + kPadding;
}

void SpriteSheetPacker::Pack() {
  // Tallest first, then by name: shelves fill evenly and the order never depends on the input's.
  std::sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) {
    if (a.picture.Height() != b.picture.Height()) return a.picture.Height() > b.picture.Height();
    // Add refuses repeated names, so no two sprites tie and the unstable sort has one possible
    // result.
    return a.name < b.name;
  });
  int widest = 0;
  for (const Sprite& sprite : sprites_) widest = std::max(widest, sprite.picture.Width() + 2 * kPadding);
  // The narrowest power-of-two width whose sheet is no taller than wide.
  int width = 64;
  while (width < widest) width *= 2;
  while (Place(width) > width) width *= 2;
  // Place is run again for its height, rounded up to a multiple of 4 (61 becomes 64); the
  // positions it leaves are the ones drawn and indexed.
  const int height = (Place(width) + 3) / 4 * 4;

  sheet_ = Image(width, height, Color::Clear());
  auto& to = sheet_.Pixels();
  for (const Sprite& sprite : sprites_) {
    const auto& from = sprite.picture.Pixels();
    const size_t rowBytes = static_cast<size_t>(sprite.picture.Width()) * 4;
    for (int row = 0; row < sprite.picture.Height(); ++row) {
      const size_t source = static_cast<size_t>(row) * rowBytes;
      // Four values per pixel: in a sheet 64 wide, a sprite at (2, 2) starts at (2 * 64 + 2) * 4 =
      // 520.
      const size_t target = (static_cast<size_t>(sprite.y + row) * static_cast<size_t>(width) + static_cast<size_t>(sprite.x)) * 4;
      std::copy(from.begin() + static_cast<std::ptrdiff_t>(source),
                from.begin() + static_cast<std::ptrdiff_t>(source + rowBytes),
                to.begin() + static_cast<std::ptrdiff_t>(target));
    }
  }
}

nlohmann::json SpriteSheetPacker::Index(const std::string& imageName) const {
  nlohmann::json sprites = nlohmann::json::object();
  for (const Sprite& sprite : sprites_) {
    nlohmann::json entry = {{"rect", {sprite.x, sprite.y, sprite.picture.Width(), sprite.picture.Height()}},
                            {"scale", scale_}};
    if (sprite.border != std::array<int, 4>{}) entry["border"] = sprite.border;
    sprites[sprite.name] = std::move(entry);
  }
  return {{"image", imageName}, {"sprites", std::move(sprites)}};
}

}  // namespace gv
