#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/scene/Handles.h"
#include "render/Gl.h"
#include "render/ComposeProgram.h"

namespace gv {

class Camera;
class UiModelView;

/// A rectangle of the framebuffer, in pixels from its lower left.
struct PixelBox {
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
};

/// The kept pictures of the cached model views (the shops' thumbnails): each view's camera is
/// drawn into a texture of its own at the size the view is shown, and the texture is shown in
/// its place every frame after, so a carousel of thirty models costs thirty textured rectangles
/// instead of thirty camera passes. A picture is drawn again when its view is shown larger than
/// it was drawn, when the view's revision changes (Refresh), and in the first frames after the
/// view comes into sight, while its models take their pose. Pictures of views not shown for a
/// while are let go.
class ModelViewCache {
 public:
  /// Draws a camera into the bound framebuffer's viewport (x, y, width, height); returns its draw
  /// calls. It may change any GL state.
  using CameraDrawer = std::function<int(const Camera& camera, int x, int y, int width, int height)>;

  ModelViewCache() = default;
  ModelViewCache(const ModelViewCache&) = delete;
  ModelViewCache& operator=(const ModelViewCache&) = delete;
  ~ModelViewCache();

  /// Compiles the program that shows the pictures; false when the GL cannot (logged by the
  /// program). Without it no picture is kept.
  bool Initialise();
  /// Shows the view's picture in `rect` of the bound framebuffer, cut to `visible`, drawing it
  /// first when it must be. Returns the draw calls, or nothing when no picture can be kept (no
  /// program, or the GL refused the texture): the caller then draws the view live.
  std::optional<int> Show(const UiModelView& view, const Camera& camera, PixelBox rect, PixelBox visible,
                          const CameraDrawer& draw);
  /// Ends a frame: pictures of views not shown for a while are let go.
  void EndFrame();

  size_t PictureCount() const { return pictures_.size(); }

  /// Frames a view is drawn live after it comes into sight, before its picture is kept.
  static constexpr int kSettleFrames = 3;
  /// Frames a picture is kept while its view is not shown (ten seconds at 60 frames a second).
  static constexpr uint64_t kForgetFrames = 600;
  /// Pictures are drawn at twice the size they are shown at and filtered down when shown: the
  /// models' edges come out smooth without multisampling.
  static constexpr GLsizei kSupersample = 2;

 private:
  struct Picture {
    ComponentId view;
    GLuint framebuffer = 0, texture = 0, depth = 0;
    GLsizei width = 0, height = 0;
    uint64_t revision = 0;
    uint64_t lastShown = 0;  ///< frame number
    int framesInSight = 0;   ///< consecutive frames shown, up to kSettleFrames
  };

  Picture* Find(ComponentId view);
  /// Makes the picture's texture and depth buffer width x height; false when the GL refuses.
  static bool Allocate(Picture& picture, GLsizei width, GLsizei height);
  static void Release(Picture& picture);
  /// Draws the camera into the picture; returns its draw calls.
  static int Render(Picture& picture, const Camera& camera, const CameraDrawer& draw);
  void Blit(const Picture& picture, PixelBox rect, PixelBox visible);

  ComposeProgram program_;
  std::vector<Picture> pictures_;
  uint64_t frame_ = 1;
  bool refused_ = false;  ///< the GL turned a picture down once (logged): views are drawn live
};

}  // namespace gv
