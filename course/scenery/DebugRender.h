#pragma once

#include "core/graphics/MeshRenderer.h"
#include "core/scene/Component.h"
#include "core/scene/Node.h"

namespace gv {

/// A guide drawn only while authoring: its node's mesh is hidden as soon as play starts.
class DebugRender final : public ComponentOf<DebugRender> {
 public:
  static constexpr std::string_view kTypeName = "DebugRender";
  static constexpr uint32_t kHooks = kHookStart;

  void OnStart() override {
    if (MeshRenderer* own = GetNode().GetComponent<MeshRenderer>()) own->visible = false;
  }
};

}  // namespace gv
