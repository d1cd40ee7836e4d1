/*
 * Keeps a picture as one tightly packed byte buffer and converts between its bytes and float
 * colours at each pixel access. Pixel (x, y) starts at byte (y * width + x) * 4; the accessors,
 * the row flip and the PNG writer all rely on that layout. The two stb macros compile the library
 * bodies here, so no other source file of the program may define them.
 */
#include "core/graphics/Image.h"

#include <algorithm>
#include <cstring>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gv {

namespace {
// Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = ToByte(fill.r);
    pixels_[i + 1] = ToByte(fill.g);
    pixels_[i + 2] = ToByte(fill.b);
    pixels_[i + 3] = ToByte(fill.a);
  }
}

void Image::SetPixel(int x, int y, const Color& c) {
  // Writes outside the picture are dropped, so drawing code may run past the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::FlipVertically() {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> swap(row);
  // Stops at the middle: with height 5, rows 0 and 4 then 1 and 3 are swapped and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* top = &pixels_[y * row];
    uint8_t* bottom = &pixels_[(height_ - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
}

bool Image::Load(const std::string& path, Image& out) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for RGBA whatever the file holds, which the size computed below depends
  // on.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    DevLog::Error(path, std::string("cannot read image: ") + stbi_failure_reason());
    return false;
  }
  out.width_ = w;
  out.height_ = h;
  out.pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool Image::WritePng(const std::string& path) const {
  if (Empty() || stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
    DevLog::Error(path, "cannot write PNG");
    return false;
  }
  return true;
}

}  // namespace gv
