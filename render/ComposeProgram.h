#pragma once

#include <string_view>

#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace gv {

/// Lays a picture over the whole viewport of the bound framebuffer: one triangle past its
/// corners, the texture's colours as they are, opaque. The scaled scene and the kept model-view
/// pictures are shown with it.
class ComposeProgram {
 public:
  /// False when the GL cannot build it (logged under `name`).
  bool Build(std::string_view name);
  bool Valid() const { return program_.Valid(); }
  /// Draws the texture with depth test, culling, blending and depth writes off; depth writes are
  /// switched back on after.
  void Draw(GLuint texture);

 private:
  ShaderProgram program_;
};

}  // namespace gv
