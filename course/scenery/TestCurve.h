#pragma once

#include "core/scene/Component.h"

namespace gv {

/// The shading values that bend the drawn course ("_Curve_X", "_Curve_Y", "_Offset_Z"). The
/// renderer reads them; TestCurve writes them.
struct CurveShading {
  float curveX = 0.0f;
  float curveY = 0.0f;
  float offsetZ = 0.0f;

  static CurveShading& Current();
};

/// Feeds the curved-world shading every frame during play.
class TestCurve final : public ComponentOf<TestCurve> {
 public:
  static constexpr std::string_view kTypeName = "TestCurve";
  static constexpr uint32_t kHooks = kHookFrame;

  bool deactivateInEditor = false;  ///< not read
  float x = 0.0f;  ///< sideways bend, ten-thousandths
  float y = 0.0f;  ///< downward bend, ten-thousandths
  float z = 0.0f;  ///< distance from the camera where the bend starts, units

  void OnFrame() override { CurveShading::Current() = {x / 10000.0f, y / 10000.0f, z}; }
};

}  // namespace gv
