#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "core/graphics/FontAtlas.h"
#include "core/graphics/SpriteAtlas.h"
#include "core/ui/UiDrawList.h"
#include "render/Gl.h"
#include "render/ModelViewCache.h"
#include "render/ShaderProgram.h"
#include "render/TextureCache.h"
#include "render/UiPictureTextures.h"

namespace gv {

class Camera;
class UiCanvas;
class UiWorld;

/// Draws the interface surfaces over the picture: each surface's triangles from the sprite atlas
/// and the font atlas in one draw call per masked region (a scissor rectangle), orthographic or
/// in perspective as the surface asks. The sprite sheet is the one drawn for the screen's
/// density (1x, 2x or 3x), loaded again when the screen changes density.
class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  /// Compiles the program and loads the font. `resolve` finds the sprite sheets
  /// ("ui/sprites.json" and its denser twins) among the content folders. False only when the
  /// program cannot be built.
  bool Initialise(TextureCache& textures, TextureCache::PathResolver resolve);
  /// Draws a model view's camera into a rectangle of the picture (pixels, origin lower left);
  /// returns its draw calls. It may change any GL state.
  using ModelDrawer = std::function<int(const Camera& camera, int x, int y, int width, int height)>;

  /// Returns the draw calls issued.
  int Draw(const UiWorld& world, int width, int height, const ModelDrawer& drawModel);
  /// The lowest sheet scale drawn from (1 … 3): a front end that ships only the sharper sheets
  /// draws a low-density screen from the lowest one it has, filtered down.
  void SetLowestSheetScale(int scale) { lowestSheetScale_ = std::clamp(scale, 1, 3); }

 private:
  int DrawCanvas(const UiCanvas& canvas, int width, int height, const ModelDrawer& drawModel);
  /// A model view's batch: its kept picture when it is cached and one can be kept, else its
  /// camera drawn live over its whole rectangle, cut to the visible part.
  int DrawModelView(const UiBatch& batch, PixelBox rect, PixelBox visible, const ModelDrawer& drawModel);
  /// The program, textures, blending and buffers of the interface's triangles.
  void BindState(const UiCanvas& canvas, int width, int height);
  /// Loads the sheet drawn for a screen of that size when it is not the one loaded. Without a
  /// sheet pictures draw their plain colours (logged once a density).
  void UseSpritesFor(int width, int height);
  /// Builds the surface's triangles; a second time when laying out text moved glyphs that were
  /// placed already. Uploads the font's cache when it changed.
  void BuildList(const UiCanvas& canvas);

  FontAtlas font_;
  SpriteAtlas sprites_;
  UiDrawList list_;
  ModelViewCache modelPictures_;
  UiPictureTextures pictures_;
  ShaderProgram program_;
  TextureCache* textures_ = nullptr;
  TextureCache::PathResolver resolve_;
  int spriteScale_ = 0;  ///< of the loaded sheet; 0: none tried yet
  int lowestSheetScale_ = 1;
  GLuint spriteTexture_ = 0;
  GLuint fontTexture_ = 0;
  uint64_t uploadedFontGeneration_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace gv
