/*
 * Sends the bend values to the shared shader globals each frame; an x of 25 goes out as 0.0025.
 */
#include "course/scenery/TestCurve.h"

#include "core/graphics/ShaderGlobals.h"

namespace gv {

void TestCurve::OnFrame() {
  ShaderGlobals& globals = ShaderGlobals::Shared();
  globals.SetFloat(ShaderGlobals::kCurveX, withoutSway ? 0.0f : x / 10000.0f);
  globals.SetFloat(ShaderGlobals::kCurveY, y / 10000.0f);
  globals.SetFloat(ShaderGlobals::kOffsetZ, z);
}

}  // namespace gv
