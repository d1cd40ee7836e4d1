#pragma once

#include <cstdint>
#include <vector>

#include "core/scene/Handles.h"
#include "render/ComposeProgram.h"
#include "render/Gl.h"
#include "render/ModelViewCache.h"

namespace gv {

class UiPicture;

/// The textures of the pictures made at run time (UiPicture): each is uploaded when first shown
/// and again when its revision changes, sampled without smoothing so its pixels stay square,
/// and let go when not shown for a while.
class UiPictureTextures {
 public:
  UiPictureTextures() = default;
  UiPictureTextures(const UiPictureTextures&) = delete;
  UiPictureTextures& operator=(const UiPictureTextures&) = delete;
  ~UiPictureTextures();

  /// False when the GL cannot build the program that shows them (logged by the program).
  bool Initialise();
  /// Shows the picture over `rect` of the bound framebuffer, cut to `visible`; returns the draw
  /// calls (0 without a program).
  int Show(const UiPicture& picture, PixelBox rect, PixelBox visible);
  /// Ends a frame: textures of pictures not shown for a while are let go.
  void EndFrame();

  /// Frames a texture is kept while its picture is not shown (ten seconds at 60 frames a second).
  static constexpr uint64_t kForgetFrames = 600;

 private:
  struct Texture {
    ComponentId picture;
    GLuint texture = 0;
    uint64_t revision = 0;
    uint64_t lastShown = 0;  ///< frame number
  };

  static void Upload(Texture& texture, const UiPicture& picture);

  ComposeProgram program_;
  std::vector<Texture> textures_;
  uint64_t frame_ = 1;
};

}  // namespace gv
