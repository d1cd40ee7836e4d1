/*
 * Keeps one texture per model view and redraws it only when needed. Show finds or adds the view's
 * picture, allocates and renders it if it is out of date, then blits it. EndFrame must run once
 * per frame, because frame_ drives both the settle count and the forgetting of old pictures.
 * Allocate and Render put the caller's framebuffer back, so Show can be called while another one
 * is being drawn. One refused allocation switches the cache off for its lifetime.
 */
#include "render/ModelViewCache.h"

#include <algorithm>
#include <string>

#include "core/log/DevLog.h"
#include "core/ui/UiModelView.h"

namespace gv {

ModelViewCache::~ModelViewCache() {
  for (Picture& picture : pictures_) Release(picture);
}

bool ModelViewCache::Initialise() {
  return program_.Build("model view picture");
}

ModelViewCache::Picture* ModelViewCache::Find(ComponentId view) {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.view == view; });
  return found != pictures_.end() ? &*found : nullptr;
}

std::optional<int> ModelViewCache::Show(const UiModelView& view, const Camera& camera, PixelBox rect,
                                        PixelBox visible, const CameraDrawer& draw) {
  if (!program_.Valid() || refused_ || rect.width <= 0 || rect.height <= 0) return std::nullopt;
  Picture* picture = Find(view.Id());
  if (picture == nullptr) picture = &pictures_.emplace_back(Picture{view.Id()});
  // A view shown again after a gap is coming back into sight.
  picture->framesInSight = picture->lastShown + 1 == frame_ ? std::min(picture->framesInSight + 1, kSettleFrames) : 0;
  picture->lastShown = frame_;
  int calls = 0;
  // A view shown at 100 x 50 needs a 200 x 100 picture. Showing it smaller later reuses that one;
  // only growth in width or height allocates again.
  const bool larger = rect.width * kSupersample > picture->width || rect.height * kSupersample > picture->height;
  // A view first shown in frame 10 counts 0, 1, 2, 3 from there, so it is drawn in frames 10 to 12
  // and its picture is reused from 13. One missed frame starts the count again.
  if (larger || picture->revision != view.Revision() || picture->framesInSight < kSettleFrames) {
    if (larger && !Allocate(*picture, rect.width * kSupersample, rect.height * kSupersample)) {
      DevLog::Warning("model view pictures", "the GL refused one of " + std::to_string(rect.width * kSupersample) +
                                                 " x " + std::to_string(rect.height * kSupersample) +
                                                 "; model views are drawn live");
      refused_ = true;
      return std::nullopt;
    }
    calls += Render(*picture, camera, draw);
    picture->revision = view.Revision();
  }
  Blit(*picture, rect, visible);
  // The extra call is the blit.
  return calls + 1;
}

void ModelViewCache::EndFrame() {
  for (Picture& picture : pictures_) {
    // lastShown is never ahead of frame_, so the unsigned difference cannot wrap. A picture last
    // shown in frame 100 survives frame 700 and is released at the end of 701.
    if (frame_ - picture.lastShown > kForgetFrames) Release(picture);
  }
  // A framebuffer of 0 marks a released picture, and also one whose allocation failed in Show.
  std::erase_if(pictures_, [](const Picture& p) { return p.framebuffer == 0; });
  ++frame_;
}

bool ModelViewCache::Allocate(Picture& picture, GLsizei width, GLsizei height) {
  Release(picture);
  glGenTextures(1, &picture.texture);
  glBindTexture(GL_TEXTURE_2D, picture.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &picture.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  GLint screen = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  glGenFramebuffers(1, &picture.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, picture.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  if (!complete) {
    Release(picture);
    return false;
  }
  picture.width = width;
  picture.height = height;
  return true;
}

// The glDelete calls ignore the name 0, so a picture that was never allocated can be passed too.
// The zeroed size makes a later Show allocate again.
void ModelViewCache::Release(Picture& picture) {
  glDeleteFramebuffers(1, &picture.framebuffer);
  glDeleteTextures(1, &picture.texture);
  glDeleteRenderbuffers(1, &picture.depth);
  picture.framebuffer = picture.texture = picture.depth = 0;
  picture.width = picture.height = 0;
}

int ModelViewCache::Render(Picture& picture, const Camera& camera, const CameraDrawer& draw) {
  GLint screen = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  // The camera clears its whole picture, not the scissored part of the screen it is shown in.
  glDisable(GL_SCISSOR_TEST);
  const int calls = draw(camera, 0, 0, picture.width, picture.height);
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // Depth matters only while the camera is drawn, so the driver may drop it instead of storing it.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  return calls;
}

void ModelViewCache::Blit(const Picture& picture, PixelBox rect, PixelBox visible) {
  // The drawer may have changed the viewport, and Render turns the scissor test off, so both are
  // set again for each blit.
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(visible.x, visible.y, visible.width, visible.height);
  program_.Draw(picture.texture);
}

}  // namespace gv
