#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

class MeshRenderer;

/// A floor arrow of the tutorial course pointing the way. It is shown only while it lies more than
/// kHideDistance ahead, so it vanishes before the skater rides over it.
class TutorialArrow final : public ComponentOf<TutorialArrow> {
 public:
  static constexpr std::string_view kTypeName = "TutorialArrow";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  /// World units ahead of the skater at which the arrow hides.
  static constexpr float kHideDistance = 10.0f;

  CompRef<MeshRenderer> renderer;  ///< the arrow's visible mesh, the one on its own node

  /// Names the arrow's flat floor shape for content: {"shape": "tutorialArrow", "size": [w, 0, l]}.
  static void InstallShape();

  void OnStart() override;
  void OnFrame() override;
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(renderer); }
};

}  // namespace gv
