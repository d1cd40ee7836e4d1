/*
 * Checks the math helpers against hand-worked values, the standard library and their own inverses.
 * Exact comparisons are used where a result must land precisely, such as rounding, clamping and
 * settling on a target, and tolerances where rounding error is expected. Rotations are compared by
 * what they do to vectors or by the angle between them, because different numbers can describe the
 * same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Bounds.h"
#include "core/math/Mat4.h"
#include "core/math/MathUtil.h"
#include "core/math/Quat.h"
#include "core/math/Trig.h"

namespace gv {
namespace {

TEST(MathTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  // A half goes to the even side, so 2.5 gives 2 and 3.5 gives 4, while values just off the half
  // round normally. Input beyond the int range stops at its limits, and the lowest int is written
  // as a subtraction because 2147483648 does not fit an int.
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
               {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
  const struct {
    float value, target, step, expected;
  } cases[] = {{0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {1, 0, 4, 0}, {5, 5, 1, 5}, {-2, -10, 100, -10}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MoveTowards(c.value, c.target, c.step), c.expected);
  // Repeated steps settle exactly on the target.
  float v = 0.0f;
  // Three steps reach about 0.9. The fourth is longer than what is left, so it returns the target
  // itself and the exact comparison below holds.
  for (int i = 0; i < 100; ++i) v = MoveTowards(v, 1.0f, 0.3f);
  EXPECT_EQ(v, 1.0f);
}

TEST(MathTest, FactorAndClampHelpers) {
  // A quarter of the way from 2 to 12 is 2 + 10 * 0.25 = 4.5.
  EXPECT_FLOAT_EQ(MoveTowardByFactor(2, 12, 0.25f), 4.5f);
  EXPECT_FLOAT_EQ(MoveTowardByFactor(2, 12, 1.5f), 17.0f);  // not clamped
  EXPECT_EQ(Clamp01(-3), 0.0f);
  EXPECT_EQ(Clamp01(0.4f), 0.4f);
  EXPECT_EQ(Clamp01(7), 1.0f);
}

TEST(MathTest, OwnTrigMatchesTheLibraryClosely) {
  for (double x = -40.0; x <= 40.0; x += 0.0137) {
    ASSERT_NEAR(trig::Sin(x), std::sin(x), 1e-13) << x;
    ASSERT_NEAR(trig::Cos(x), std::cos(x), 1e-13) << x;
    // As x runs from -40 to 40, these arguments pass through three of the four quadrants,
    // including the one where the second argument is negative.
    ASSERT_NEAR(trig::Atan2(x, 3.0 - x), std::atan2(x, 3.0 - x), 1e-13) << x;
    // The tolerance scales with the result because the values run from about 0.00005 to about
    // 22000.
    ASSERT_NEAR(trig::Exp(x / 4), std::exp(x / 4), 1e-12 * std::exp(x / 4)) << x;
  }
  for (double x = -1.0; x <= 1.0; x += 0.001) {
    ASSERT_NEAR(trig::Acos(x), std::acos(x), 1e-12) << x;
    ASSERT_NEAR(trig::Asin(x), std::asin(x), 1e-12) << x;
  }
  EXPECT_EQ(trig::Atan2(0.0, -1.0), trig::kPi);
  EXPECT_EQ(trig::Acos(2.0), 0.0);  // clamped
  EXPECT_DOUBLE_EQ(trig::Pow(1.5, 3.0), 3.375);
  EXPECT_NEAR(trig::Pow(2.0, 0.5), std::sqrt(2.0), 1e-14);
}

void ExpectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  // Roll 90 about z takes +x to +y; pitch 90 about x then takes +y to +z; yaw 90 about y takes
  // +z to +x. Any other order lands elsewhere.
  ExpectVecNear(Quat::Euler(90, 90, 90).Rotate({1, 0, 0}), {1, 0, 0});
  ExpectVecNear(Quat::Euler(0, 90, 0).Rotate({0, 0, 1}), {1, 0, 0});
  ExpectVecNear(Quat::Euler(90, 0, 0).Rotate({0, 0, 1}), {0, -1, 0});
  ExpectVecNear(Quat::Euler(0, 0, 90).Rotate({1, 0, 0}), {0, 1, 0});
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 45, 5}, {80, 200, 120}, {0, 0, 0}, {300, 10, 270}};
  for (const Vec3& e : cases) {
    const Quat q = Quat::Euler(e);
    // The angles themselves are not compared, since another triple may stand for the same
    // rotation. Rotating the three axes settles whether the two agree.
    const Quat back = Quat::Euler(q.EulerAngles());
    for (const Vec3& probe : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
      ExpectVecNear(back.Rotate(probe), q.Rotate(probe), 1e-4f);
    }
  }
}

TEST(MathTest, SlerpBlendsAlongTheShortArcAndClamps) {
  const Quat a = Quat::Euler(0, 0, 0);
  const Quat b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(Angle(Slerp(a, b, 2.0f), b), 0.0f, 0.01f);
  EXPECT_NEAR(Angle(Slerp(a, b, -1.0f), a), 0.0f, 0.01f);
  const Quat flipped{-b.x, -b.y, -b.z, -b.w};  // same rotation, other hemisphere
  EXPECT_NEAR(Angle(Slerp(a, flipped, 0.5f), Quat::Euler(0, 45, 0)), 0.0f, 0.01f);
}

TEST(MathTest, MatrixTransformsAndInverts) {
  const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), yaw turns it
  // to (2, 0, 0), and the offset gives (3, 2, 3).
  ExpectVecNear(m.TransformPoint({0, 0, 1}), {3, 2, 3});
  ExpectVecNear(m.AffineInverse().TransformPoint(m.TransformPoint({4, 5, 6})), {4, 5, 6}, 1e-4f);
  ExpectVecNear(m.Inverse().TransformPoint(m.TransformPoint({4, 5, 6})), {4, 5, 6}, 1e-4f);
}

TEST(MathTest, BoundsOverlapIsStrict) {
  const Bounds a({0, 0, 0}, {2, 2, 2});
  // Bounds take a centre and a full size, so this box spans -1 to 1 on x and the other spans 0.5
  // to 2.5. Centred at 2 it would start at 1, exactly on the face.
  EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch only
  ExpectVecNear(a.Min(), {-1, -1, -1});
  Bounds grown = a;
  grown.Encapsulate(Vec3{3, 0, 0});
  ExpectVecNear(grown.Max(), {3, 1, 1});
}

}  // namespace
}  // namespace gv
