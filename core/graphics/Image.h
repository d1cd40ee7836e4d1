#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math/Color.h"

namespace gv {

/// An RGBA image with 8 bits per channel, rows from the top. Loads and writes PNG files.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color::Clear());

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }

  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  /// Mirrors the rows (GL reads pictures bottom row first).
  void FlipVertically();

  /// Reads a PNG (or any format stb_image knows); false, with a log line, when it cannot.
  static bool Load(const std::string& path, Image& out);
  /// Writes a PNG; false, with a log line, when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace gv
