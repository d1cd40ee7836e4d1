/*
 * Keeps one GL texture per run-time picture, found by its Id(), and draws it into a pixel
 * rectangle. Show() stamps an entry with the current frame; EndFrame() belongs after the frame's
 * last Show(), as it drops stale entries and advances the counter.
 */
#include "render/UiPictureTextures.h"

#include <algorithm>

#include "core/graphics/Image.h"
#include "core/ui/UiPicture.h"

namespace gv {

UiPictureTextures::~UiPictureTextures() {
  for (Texture& texture : textures_) glDeleteTextures(1, &texture.texture);
}

bool UiPictureTextures::Initialise() { return program_.Build("interface picture"); }

int UiPictureTextures::Show(const UiPicture& picture, PixelBox rect, PixelBox visible) {
  if (!program_.Valid() || rect.width <= 0 || rect.height <= 0) return 0;
  auto found = std::find_if(textures_.begin(), textures_.end(), [&](const Texture& t) { return t.picture == picture.Id(); });
  // The reference is good only until the vector next changes, so it is not kept beyond this call.
  Texture& texture = found != textures_.end() ? *found : textures_.emplace_back(Texture{picture.Id()});
  if (texture.texture == 0 || texture.revision != picture.Revision()) Upload(texture, picture);
  texture.lastShown = frame_;
  // The viewport spans the whole rect and the scissor cuts it, so a half-hidden picture is
  // cropped, not squeezed. Both stay set for the caller to change.
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(visible.x, visible.y, visible.width, visible.height);
  program_.Draw(texture.texture);
  return 1;
}

void UiPictureTextures::EndFrame() {
  std::erase_if(textures_, [this](const Texture& t) {
    // Last shown in frame 100, a texture survives the end of frame 700 and goes at the end of 701.
    if (frame_ - t.lastShown <= kForgetFrames) return false;
    glDeleteTextures(1, &t.texture);
    return true;
  });
  ++frame_;
}

void UiPictureTextures::Upload(Texture& texture, const UiPicture& picture) {
  if (texture.texture == 0) glGenTextures(1, &texture.texture);
  // Images keep their top row first; GL's first row is the bottom one.
  Image rows = picture.Picture();
  // Flips a local copy; the UiPicture keeps its row order.
  rows.FlipVertically();
  glBindTexture(GL_TEXTURE_2D, texture.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rows.Width(), rows.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.Pixels().data());
  // The GL's default filter expects mipmaps, which are not made here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texture.revision = picture.Revision();
}

}  // namespace gv
