/*
 * Holds a colour texture and depth buffer for drawing the scene below screen size, then draws that
 * texture to the screen. Bind recreates them when the size changes. The caller draws after Bind,
 * calls DiscardDepth, binds the screen's framebuffer and then calls Compose.
 */
#include "render/SceneTarget.h"

#include <string>

#include "core/log/DevLog.h"

namespace gv {

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  // Size 0 makes the next Bind with a real size create the buffers anew.
  width_ = height_ = 0;
}

bool SceneTarget::Initialise() {
  return compose_.Build("compose");
}

bool SceneTarget::Bind(int width, int height) {
  if (!compose_.Valid()) return false;
  if (width != width_ || height != height_) {
    // A failed Create leaves the size at 0, so later calls end here instead of retrying and
    // logging each frame.
    if (refused_) return false;
    if (!Create(width, height)) {
      DevLog::Warning("scene picture", "the GL refused one of " + std::to_string(width) + " x " +
                                       std::to_string(height) + "; the scene is drawn at full size");
      refused_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  return true;
}

bool SceneTarget::Create(int width, int height) {
  Release();
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Keeps filtering at the border from mixing in the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void SceneTarget::DiscardDepth() const {
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // The depth is not needed after the scene, and dropping it spares tiled GPUs from storing it.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

void SceneTarget::Compose() { compose_.Draw(color_); }

}  // namespace gv
