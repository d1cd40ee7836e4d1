#pragma once

namespace gv {

class Image;
class Renderer;
class UiWorld;

/// A picture of the 3D scene alone, as the cameras see it now, without the interface drawn over
/// it (the snapshot of the skater).
class ScenePicture {
 public:
  /// Draws the scene offscreen at width x height pixels into `out`; `interface` is drawn again by
  /// the renderer afterwards. False when the GL gives no offscreen picture. Leaves the screen's
  /// framebuffer bound.
  static bool Take(Renderer& renderer, const UiWorld* interface, int width, int height, Image& out);
};

}  // namespace gv
