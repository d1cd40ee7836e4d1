#pragma once

#include <functional>
#include <string>

#include "core/graphics/FontAtlas.h"
#include "core/graphics/SpriteAtlas.h"
#include "core/ui/UiDrawList.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace gv {

class Camera;
class TextureCache;
class UiCanvas;
class UiWorld;

/// Draws the interface surfaces over the picture: each surface's triangles from the sprite atlas
/// and the font atlas in one draw call per masked region (a scissor rectangle), orthographic or
/// in perspective as the surface asks.
class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  /// Compiles the program and loads the font and the sprite atlas (its JSON index at
  /// `spriteIndexPath`). Without the atlas pictures draw their plain colours (logged once);
  /// false only when the program cannot be built.
  bool Initialise(TextureCache& textures, const std::string& spriteIndexPath);
  /// Draws a model view's camera into a rectangle of the picture (pixels, origin lower left);
  /// returns its draw calls. It may change any GL state.
  using ModelDrawer = std::function<int(const Camera& camera, int x, int y, int width, int height)>;

  /// Returns the draw calls issued.
  int Draw(const UiWorld& world, int width, int height, const ModelDrawer& drawModel);

 private:
  int DrawCanvas(const UiCanvas& canvas, int width, int height, const ModelDrawer& drawModel);
  /// The program, textures, blending and buffers of the interface's triangles.
  void BindState(const UiCanvas& canvas, int width, int height);

  FontAtlas font_;
  SpriteAtlas sprites_;
  UiDrawList list_;
  ShaderProgram program_;
  GLuint spriteTexture_ = 0;
  GLuint fontTexture_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace gv
