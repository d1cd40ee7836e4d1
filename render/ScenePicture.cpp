/*
 * Renders one frame into a temporary RenderTarget with the renderer's interface unset, then
 * restores the interface before reading the pixels back.
 */
#include "render/ScenePicture.h"

#include "core/graphics/Image.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace gv {

bool ScenePicture::Take(Renderer& renderer, const UiWorld* interface, int width, int height, Image& out) {
  RenderTarget target;
  if (!target.Create(width, height, 4)) return false;
  target.Bind();
  renderer.SetInterface(nullptr);
  renderer.Render(width, height);
  renderer.SetInterface(interface);
  return target.ReadPixels(out);
}

}  // namespace gv
