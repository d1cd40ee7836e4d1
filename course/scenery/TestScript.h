#pragma once

#include <vector>

#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// A shading test: every frame it logs "Update" and sets its mesh's colour array ("_Colors").
class TestScript final : public ComponentOf<TestScript> {
 public:
  static constexpr std::string_view kTypeName = "TestScript";
  static constexpr uint32_t kHooks = kHookFrame;

  NodeRef r;  ///< the skinned mesh
  Color blank, c1, c2, c3, blank2;
  std::vector<Color> colorsArray;  ///< "_Colors" of the mesh's shared material

  void OnFrame() override;
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(r); }
};

}  // namespace gv
