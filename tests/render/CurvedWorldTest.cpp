/*
 * Checks a bend that shifts x and y by the squared depth beyond an offset, the bounds that must
 * enclose a bent box, and the shared shader values such a curve is read from. The geometry tests
 * build their curves directly and need no engine. The ShaderGlobals tests write to a table shared
 * across the process, so each constructs an Engine before it sets or reads values.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/graphics/CurvedWorld.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

TEST(CurvedWorld, ShiftsByTheSquareOfTheDistanceBeyondTheOffset) {
  const CurvedWorld curve{0.01f, -0.02f, 10.0f};
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{1, 2, -50}, {1, 2, -50}},  // behind the camera: untouched
      {{1, 2, 10}, {1, 2, 10}},    // at the offset: untouched
      {{1, 2, 20}, {2, 0, 20}},    // 10 beyond: 100 * (0.01, -0.02)
      {{0, 0, 40}, {9, -18, 40}},  // 30 beyond: 900 * (0.01, -0.02)
  };
  for (const Case& c : cases) {
    const Vec3 bent = curve.Bend(c.in);
    EXPECT_NEAR(bent.x, c.out.x, 1e-4f);
    EXPECT_NEAR(bent.y, c.out.y, 1e-4f);
    EXPECT_EQ(bent.z, c.out.z);
  }
}

TEST(CurvedWorld, BentBoundsHoldEveryBentPointOfTheBox) {
  const CurvedWorld curves[] = {{0.004f, -0.003f, 5.0f}, {-0.01f, 0.0f, 0.0f}, {0.0f, 0.02f, 30.0f}};
  const Bounds boxes[] = {Bounds({0, 0, 20}, {4, 2, 8}), Bounds({3, 1, 2}, {2, 2, 10}), Bounds({0, 0, -10}, {1, 1, 1})};
  for (const CurvedWorld& curve : curves) {
    for (const Bounds& box : boxes) {
      const Bounds bent = curve.BendBounds(box);
      // Eleven depths times four corners give 44 points per box. The shift depends on depth alone,
      // so x and y need only their extremes.
      for (int i = 0; i <= 10; ++i) {
        for (int corner = 0; corner < 4; ++corner) {
          // Bit 0 of the corner picks x and bit 1 picks y: corner 2 is the lowest x with the
          // highest y.
          const Vec3 p{corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                       box.Min().z + box.Size().z * static_cast<float>(i) / 10.0f};
          const Vec3 q = curve.Bend(p);
          EXPECT_TRUE(Bounds(bent.center, bent.Size() + Vec3::One() * 1e-4f).Contains(q))
              << "point (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
      }
    }
  }
}

TEST(ShaderGlobals, ReadTheCurveAndStartFlatForEveryEngine) {
  {
    Engine engine;
    ShaderGlobals::Shared().SetFloat(ShaderGlobals::kCurveX, 0.5f);
    ShaderGlobals::Shared().SetFloat(ShaderGlobals::kOffsetZ, 12.0f);
    const CurvedWorld curve = CurvedWorld::FromGlobals();
    EXPECT_EQ(curve.curveX, 0.5f);
    EXPECT_EQ(curve.curveY, 0.0f);
    EXPECT_EQ(curve.offsetZ, 12.0f);
  }
  // The first engine is gone by now, yet its 0.5 and 12 went into the shared table; a flat curve
  // here shows that a new engine does not inherit them.
  Engine fresh;
  EXPECT_TRUE(CurvedWorld::FromGlobals().IsFlat());
}

TEST(ShaderGlobals, ANonNumberIsLoggedAndStoredAsZero) {
  Engine engine;
  DevLog::Clear();
  ShaderGlobals::Shared().SetFloat(ShaderGlobals::kCurveY, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(ShaderGlobals::Shared().GetFloat(ShaderGlobals::kCurveY), 0.0f);
  EXPECT_TRUE(DevLog::Contains("_Curve_Y"));
}

}  // namespace
}  // namespace gv
