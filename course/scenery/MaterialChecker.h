#pragma once

#include <string>
#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// A look-development aid: on the first frame in which `run` is set it gives the material of
/// mats[i] the main texture tex[i] and clears `run`.
class MaterialChecker final : public ComponentOf<MaterialChecker> {
 public:
  static constexpr std::string_view kTypeName = "MaterialChecker";
  static constexpr uint32_t kHooks = kHookFrame;

  std::vector<CompRef<MeshRenderer>> mats;  ///< the drawers whose material texture is set
  std::vector<std::string> tex;             ///< texture names, one per drawer
  bool run = false;

  void OnFrame() override;
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(mats); }
};

}  // namespace gv
