#pragma once

#include "render/Gl.h"
#include "render/ComposeProgram.h"

namespace gv {

/// The 3D picture at a resolution of its own: a colour texture and a depth buffer the cameras draw
/// into when the scene is drawn below the screen's resolution, then stretched over the screen with
/// bilinear filtering, so whatever is drawn afterwards (texts, the interface) stays sharp. The
/// buffers are remade only when the size changes.
class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  /// Compiles the program that stretches the picture; false when the GL cannot (logged).
  bool Initialise();
  /// Makes the buffers width x height if they are another size and binds them for drawing. False
  /// when the GL refuses them (logged once); the caller then draws straight onto the screen.
  bool Bind(int width, int height);
  /// Tells the GL the depth buffer need not be kept once the scene is drawn (tiled phone GPUs
  /// then never write it out to memory).
  void DiscardDepth() const;
  /// Stretches the picture over the viewport of the bound framebuffer.
  void Compose();

 private:
  bool Create(int width, int height);
  void Release();

  ComposeProgram compose_;
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  bool refused_ = false;  ///< the GL turned the buffers down once (logged): not asked again
};

}  // namespace gv
