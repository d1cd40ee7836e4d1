#pragma once

#include "core/scene/Component.h"

namespace gv {

/// Drives the scene controller from the engine loop as the menu root does in the full game:
/// every frame its UpdateFrame, every fixed step its FixedUpdateFrame, after each frame its
/// LateUpdateFrame. Front ends without the menu (the simulator's run mode) put one in the scene.
class SceneDriver final : public ComponentOf<SceneDriver> {
 public:
  static constexpr std::string_view kTypeName = "SceneDriver";
  static constexpr uint32_t kHooks = kHookFixedStep | kHookFrame | kHookLateFrame;

  void OnFixedStep() override;
  void OnFrame() override;
  void OnLateFrame() override;
};

}  // namespace gv
