/*
 * Draws into multisampled colour and depth buffers and resolves the colour into a single-sampled
 * buffer that can be read back. Create builds both framebuffers, Bind directs drawing at the
 * multisampled one, and ReadPixels resolves and copies the result out. The GL calls, the
 * destructor's included, need a current context. Create leaves framebuffer 0 bound, as does a
 * successful ReadPixels, so Bind must follow either before more is drawn.
 */
#include "render/RenderTarget.h"

#include <algorithm>

#include "core/graphics/Image.h"
#include "core/log/DevLog.h"

namespace gv {

RenderTarget::~RenderTarget() { Release(); }

// GL ignores the name 0, so this does nothing on a target that was not created. Zeroing the names
// lets ReadPixels tell that there is no picture.
void RenderTarget::Release() {
  glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteRenderbuffers(1, &resolveColor_);
  drawFramebuffer_ = resolveFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveColor_ = 0;
}

bool RenderTarget::Create(int width, int height, int samples) {
  Release();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 where the GL allows 4 gives 4. Colour and depth share the count, since differing
  // counts make a framebuffer incomplete.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &drawFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  // Checks the framebuffer bound now, so it must run before resolveFramebuffer_ is bound.
  const bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!drawOk || !resolveOk) {
    DevLog::Error("offscreen picture of " + std::to_string(width_) + " x " + std::to_string(height_),
                  "the GL refused it");
    Release();
    return false;
  }
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
}

bool RenderTarget::ReadPixels(Image& out) const {
  if (drawFramebuffer_ == 0) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // glReadPixels cannot read multisampled buffers, hence this resolve, which needs identical
  // rectangles.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  out = Image(width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL returns the bottom row first.
  out.FlipVertically();
  // The picture is opaque; drop whatever alpha blending left so viewers show what the screen shows.
  for (size_t i = 3; i < out.Pixels().size(); i += 4) out.Pixels()[i] = 255;
  return true;
}

}  // namespace gv
