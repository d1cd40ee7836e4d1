/*
 * Loads a sheet of named sprites from a JSON index and its image, and works out which resolution
 * of a sheet suits a screen. Load checks each entry against the decoded image, so the image has to
 * be read before the sprites. The scale functions are independent of any loaded sheet: a caller
 * picks a scale, turns it into an index path and passes that to Load.
 */
#include "core/graphics/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/log/DevLog.h"

namespace gv {
namespace {

using json = nlohmann::json;

// Accepts exactly count integers from 0 to 65536. The upper bound keeps the sums of position and
// size in Load far from int overflow. On failure out may already be partly written.
bool ReadInts(const json& list, size_t count, int* out) {
  if (!list.is_array() || list.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!list[i].is_number_integer()) return false;
    const auto value = list[i].get<long long>();
    if (value < 0 || value > 1 << 16) return false;
    out[i] = static_cast<int>(value);
  }
  return true;
}

// Keeps the trailing slash so that a file name can be appended directly; a path without a slash
// gives an empty folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool SpriteAtlas::Load(const std::string& indexPath) {
  // The old sheet is dropped before anything can fail, so a failed reload does not leave earlier
  // sprites in use.
  image_ = Image();
  frames_.clear();
  std::ifstream file(indexPath);
  if (!file) {
    DevLog::Error(indexPath, "cannot be read");
    return false;
  }
  const json index = json::parse(file, nullptr, false);
  // Parsing is told not to throw, so broken JSON arrives as a discarded value that is no object.
  // The key test must precede the indexing, because a const json may only be indexed with a key it
  // has.
  if (!index.is_object() || !index.contains("image") || !index["image"].is_string()) {
    DevLog::Error(indexPath, "expected an object with the image's file name in \"image\"");
    return false;
  }
  Image image;
  if (!Image::Load(FolderOf(indexPath) + index["image"].get<std::string>(), image)) return false;

  const auto sprites = index.find("sprites");
  if (sprites != index.end() && sprites->is_object()) {
    for (const auto& [name, entry] : sprites->items()) {
      SpriteFrame frame;
      int rect[4] = {};
      int border[4] = {};
      const bool rectRead = entry.is_object() && entry.contains("rect") && ReadInts(entry["rect"], 4, rect);
      // A missing border counts as read and leaves the four zeros; one that is present but
      // malformed rejects the whole sprite.
      const bool borderRead = !entry.is_object() || !entry.contains("border") || ReadInts(entry["border"], 4, border);
      const bool inside = rectRead && rect[2] > 0 && rect[3] > 0 && rect[0] + rect[2] <= image.Width() &&
                          rect[1] + rect[3] <= image.Height();
      if (!inside || !borderRead) {
        DevLog::Error(indexPath, "sprites." + name + ": expected \"rect\" [x, y, w, h] inside the image and "
                                  "\"border\" [l, b, r, t]; left out");
        continue;
      }
      frame.x = rect[0];
      frame.y = rect[1];
      frame.width = rect[2];
      frame.height = rect[3];
      frame.borderLeft = border[0];
      frame.borderBottom = border[1];
      frame.borderRight = border[2];
      frame.borderTop = border[3];
      // A scale that is no number or lies outside 0 to 8 (0 itself excluded) is ignored without a
      // log line, and the sprite keeps scale 1.
      if (entry.contains("scale") && entry["scale"].is_number() && entry["scale"].get<double>() > 0.0 &&
          entry["scale"].get<double>() <= 8.0) {
        frame.scale = entry["scale"].get<float>();
      }
      frames_.emplace(name, frame);
    }
  }
  image_ = std::move(image);
  return true;
}

double SpriteAtlas::PixelsPerPoint(int widthPixels, int heightPixels) {
  constexpr double kShortPoints = 390.0, kLongPoints = 844.0;
  const double shortSide = std::min(widthPixels, heightPixels), longSide = std::max(widthPixels, heightPixels);
  // The tighter side decides: 1080 × 1920 gives 2.77 by the short side and 2.27 by the long one,
  // so the result is 2.27.
  return std::min(shortSide / kShortPoints, longSide / kLongPoints);
}

int SpriteAtlas::ScaleForScreen(int widthPixels, int heightPixels) {
  // For 1080 × 1920 that is 2.27 - 0.15 = 2.12, rounded up to 3. The clamp holds tiny and huge
  // screens to the scales that have a sheet.
  const double pixelsPerPoint = PixelsPerPoint(widthPixels, heightPixels);
  // Sheets are shrunk rather than blown up, except by a few per cent (828 × 1792 takes scale 2).
  return std::clamp(static_cast<int>(std::ceil(pixelsPerPoint - 0.15)), 1, 3);
}

std::string SpriteAtlas::IndexPathForScale(std::string_view indexPath, int scale) {
  std::string path(indexPath);
  if (scale <= 1) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name, so "a.b/sheet" becomes "a.b/sheet@2x"
  // with the suffix at the end.
  const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
  return path.substr(0, at) + '@' + std::to_string(scale) + 'x' + path.substr(at);
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const auto& entry : frames_) names.push_back(entry.first);
  return names;
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : &found->second;
}

}  // namespace gv
