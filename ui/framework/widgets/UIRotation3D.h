#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Turns its node about x, y and z by a fixed angle every frame (whatever the frame's length), for
/// the showpieces of screens drawn in perspective.
class UIRotation3D final : public ComponentOf<UIRotation3D> {
 public:
  static constexpr std::string_view kTypeName = "UIRotation3D";
  static const FieldTable<UIRotation3D>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookFrame;

  Vec3 speed;  ///< degrees per frame about x, y and z

  void OnFrame() override;
};

}  // namespace gv
