#pragma once

#include "core/scene/Component.h"

namespace gv {

/// Feeds the curved-world shader globals ("_Curve_X", "_Curve_Y", "_Offset_Z") every frame, so
/// the course bends away from the camera.
class TestCurve final : public ComponentOf<TestCurve> {
 public:
  static constexpr std::string_view kTypeName = "TestCurve";
  static constexpr uint32_t kHooks = kHookFrame;

  bool deactivateInEditor = false;  ///< not read
  float x = 0.0f;  ///< sideways bend, ten-thousandths
  float y = 0.0f;  ///< downward bend, ten-thousandths
  float z = 0.0f;  ///< distance from the camera where the bend starts, units

  void OnFrame() override;
};

}  // namespace gv
