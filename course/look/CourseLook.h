#pragma once

namespace gv {

/// The game's look as content names it: the VisualStyle roles as material styles, the layers of
/// RenderLayers.h, the course's curved shapes ("quarterPipe", "loopRing") and the texture patterns
/// of BuiltinTextures. Install it before any content is read; installing again changes nothing.
class CourseLook {
 public:
  static void Install();
};

}  // namespace gv
