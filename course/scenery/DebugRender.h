#pragma once

#include "core/scene/Component.h"

namespace gv {

/// A guide drawn only while authoring: its node's mesh is never shown in play.
class DebugRender final : public ComponentOf<DebugRender> {
 public:
  static constexpr std::string_view kTypeName = "DebugRender";
  bool meshVisible = false;  ///< the renderer hides the node's mesh while this is false
};

}  // namespace gv
