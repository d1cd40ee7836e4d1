#pragma once

#include "render/Gl.h"

namespace gv {

class Image;

/// An offscreen picture to draw into (screenshots, benchmarks): a multisampled colour and depth
/// buffer, resolved into a plain one when read back.
class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  /// False (with a log line) when the GL cannot make it; samples beyond what the GL offers are
  /// lowered.
  bool Create(int width, int height, int samples = 4);
  void Bind() const;
  /// Resolves the samples and reads the picture, top row first.
  bool ReadPixels(Image& out) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  GLuint drawFramebuffer_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;
};

}  // namespace gv
