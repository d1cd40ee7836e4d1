#pragma once

#include <cstdint>
#include <vector>

#include "core/graphics/FontAtlas.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace gv {

class ScreenText;
class TextureCache;

/// Draws ScreenText lines over the picture in one draw call: every glyph of every line (and its
/// drop shadow) goes into one vertex buffer.
class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  /// Loads the font and compiles the program; false when either fails (text is then skipped).
  bool Initialise(TextureCache& textures);
  /// Returns the draw calls issued (0 or 1).
  int Draw(const std::vector<ScreenText*>& texts, int width, int height);

 private:
  struct Vertex {
    float x, y, u, v;
    Color color;
  };
  void AddLine(const ScreenText& text, int width, int height);
  void AddGlyphs(const TextLayout& layout, float x, float y, const Color& color);

  FontAtlas font_;
  ShaderProgram program_;
  TextureCache* textures_ = nullptr;
  GLuint atlas_ = 0;
  uint64_t uploadedGeneration_ = 0;  ///< the font's Generation() when its atlas was last uploaded
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace gv
