#pragma once

#include "core/math/Vec2.h"
#include "core/scene/Component.h"

namespace gv {

/// Scrolls the main texture of the node's own material along v (flowing water, conveyor belts).
class MaterialTiler final : public ComponentOf<MaterialTiler> {
 public:
  static constexpr std::string_view kTypeName = "MaterialTiler";
  static constexpr uint32_t kHooks = kHookFrame;

  float speed = 0.0f;   ///< texture lengths per second
  Vec2 textureOffset;   ///< main texture offset of this node's material copy, wrapped to 0 ... 1

  void OnFrame() override;
};

}  // namespace gv
