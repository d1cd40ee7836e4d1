/*
 * Checks course pieces, whose geometry is computed from node placement, and scenery components,
 * which animate transforms, colours, textures, particles and shader inputs. Most tests spawn a
 * small JSON template, step the engine and read the property that the component writes on its own
 * node, on a referenced node or in the shared shader globals. The run's skater and pause flag
 * steer several of these components, so they are set before the step. Calls such as ColorAt and
 * the rail's end points are made directly and need no step beforehand.
 */
#include <cmath>

#include "core/graphics/MeshRenderer.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/log/DevLog.h"
#include "core/math/Trig.h"
#include "course/pieces/AngledRailDefinition.h"
#include "course/pieces/QuarterPipe.h"
#include "course/scenery/AnimateScale.h"
#include "course/scenery/ColorChange.h"
#include "course/scenery/ParticleActivator.h"
#include "course/scenery/ParallaxObject.h"
#include "course/scenery/Rotation.h"
#include "course/scenery/SineMovement.h"
#include "course/scenery/TimedDestroy.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

using PieceAndSceneryTest = CourseTest;

TEST_F(PieceAndSceneryTest, AngledRailEndsFollowTheRailsPlacement) {
  Node& tile = Spawn("t/rail", R"({"name": "Tile", "children": [{"name": "Rail", "position": [2, 0, 10],
      "components": [{"type": "AngledRailDefinition", "lowestPoint": [0, 1, -5], "highestPoint": [0, 1, 5]}]}]})");
  const AngledRailDefinition& rail = *tile.FindChild("Rail")->GetComponent<AngledRailDefinition>();
  // The rail's own position is added to the authored point: (2, 0, 10) + (0, 1, -5) = (2, 1, 5).
  EXPECT_EQ(rail.GetLowestPoint(), Vec3(2, 1, 5));
  // Moves the tile and changes the rail after the first read, so end points remembered from that
  // read would give a wrong result below.
  tile.SetLocalPosition({0, 0, -40});
  tile.FindChild("Rail")->SetLocalEulerAngles({-30, 0, 0});
  tile.FindChild("Rail")->SetLocalScale({1, 1, 2});
  const Vec3 high = rail.GetHighestPoint();
  // (0, 1, 10) after the z scale, pitched 30 degrees nose up, then placed at (2, 0, 10 - 40).
  const float c = trig::Cosf(30 * trig::kDegToRad);
  const float s = trig::Sinf(30 * trig::kDegToRad);
  // In numbers, y is 0.866 + 5 = 5.866 and z is -30 + 8.660 - 0.5 = -21.840. The order matters:
  // scaling after the rotation would stretch the result along another axis.
  EXPECT_NEAR(Distance(high, Vec3(2, c + 10 * s, -30 + 10 * c - s)), 0.0f, 1e-4f);
}

TEST_F(PieceAndSceneryTest, QuarterPipeBoundsAreReadFromItsVolumeEachTime) {
  Node& pipe = Spawn("t/pipe", R"({"name": "QuarterPipe_Right", "position": [15, 0, 0], "children": [{"name": "Pipe",
      "components": [{"type": "BoxVolume", "center": [4, 4, 20], "size": [8, 8, 40], "isTrigger": true, "tag": "T_Quarter_Pipe"},
                     {"type": "QuarterPipe", "direction": "Right", "quarterCollider": "Pipe"}]}]})");
  const QuarterPipe& piece = *pipe.FindChild("Pipe")->GetComponent<QuarterPipe>();
  // The volume runs from (0, 0, 0) to (8, 8, 40) in local space, so the pipe's x of 15 is all that
  // shifts its minimum.
  EXPECT_EQ(piece.bounds().Min(), Vec3(15, 0, 0));
  // No step runs between the move and the next read, so bounds() itself has to pick up the new
  // placement: 40 - 25 = 15 on z.
  pipe.SetLocalPosition({15, 0, -25});
  EXPECT_EQ(piece.bounds().Max(), Vec3(23, 8, 15));
}

TEST_F(PieceAndSceneryTest, ParallaxLayerWrapsOncePerFrame) {
  run.skater = &skater;
  skater.targetVelocity = {0, 0, 30};
  Node& layer = Spawn("t/parallax", R"({"name": "Hills", "position": [0, 0, 50], "components": [
      {"type": "ParallaxObject", "minZ": 0, "maxZ": 100, "speed": 1, "speedConstant": 0}]})");
  struct Case {
    float forward;
    float expectedZ;
  };
  // 1/60 s frames: 30 u/s moves 0.5; 3600 u/s moves 60 (past 100, lands 60 earlier);
  // 12600 u/s moves 210, more than the span: one wrap per frame leaves it outside for now.
  for (const Case& c : {Case{30, 50.5f}, Case{3600, 10.5f}, Case{-1260, 89.5f}, Case{12600, 199.5f}, Case{0, 99.5f}}) {
    // The cases share one layer, so each starts where the last ended and their order matters. At
    // -1260 the layer moves -21, from 10.5 to -10.5, and wraps up to 89.5. At speed 0 nothing
    // moves, but the wrap still owed takes 199.5 to 99.5.
    skater.targetVelocity.z = c.forward;
    FixedStep();
    EXPECT_NEAR(layer.LocalPosition().z, c.expectedZ, 1e-3f) << c.forward;
  }
  run.paused = true;
  skater.targetVelocity.z = 30;
  // A running layer would move by 0.5 in this step.
  FixedStep();
  EXPECT_NEAR(layer.LocalPosition().z, 99.5f, 1e-3f);
}

TEST_F(PieceAndSceneryTest, ColorChangeBlendsByDistanceAndHoldsTheLastColour) {
  // ColorAt depends only on the fields set here, so the component is used without a node or an
  // engine step.
  ColorChange change;
  change.colors = {Color(1, 0, 0, 0.2f), Color(0, 1, 0), Color(0, 0, 1)};
  change.distanceBetweenColors = 100.0f;
  struct Case {
    float distance;
    Color expected;
  };
  // Colours sit at 0, 100 and 200. Distance 150 is half-way between the second and third, and
  // beyond 200 the last one stays. The first colour is authored with alpha 0.2 yet comes back with
  // 1, because alpha is not blended.
  for (const Case& c : {Case{0, {1, 0, 0, 1}}, Case{100, {0, 1, 0, 1}}, Case{150, {0, 0.5f, 0.5f, 1}},
                        Case{200, {0, 0, 1, 1}}, Case{5000, {0, 0, 1, 1}}}) {
    const Color got = change.ColorAt(c.distance);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.distance;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.distance;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.distance;
    EXPECT_EQ(got.a, 1.0f);
  }
}

TEST_F(PieceAndSceneryTest, ColorChangePaintsTheReferencedDrawerOrItsOwn) {
  // The sign's own ColorChange names no renderer and so paints the drawer on its node. Fader has
  // no drawer and names Panel, its sibling, instead.
  Node& sign = Spawn("t/sign", R"({"name": "Sign", "components": [
      {"type": "MeshRenderer", "material": {"color": [1, 1, 1, 1]}},
      {"type": "ColorChange", "colors": [[1, 0, 0, 1], [0, 0, 1, 0.5]], "distanceBetweenColors": 10}],
    "children": [{"name": "Panel", "components": [{"type": "MeshRenderer", "material": {"color": [1, 1, 1, 1]}}]},
                 {"name": "Fader", "components": [{"type": "ColorChange", "colors": [[0, 1, 0, 1], [1, 1, 0, 1]],
                   "distanceBetweenColors": 10, "renderer": "Panel"}]}]})");
  run.skater = &skater;
  // Half of the 10 units, so both blends stand at exactly 0.5 and the colours can be compared
  // without a tolerance. The travelled distance drives the blend here; the skater's position is
  // left alone.
  skater.distance = 5.0f;
  FixedStep();
  EXPECT_EQ(sign.GetComponent<MeshRenderer>()->material.color, Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(sign.FindChild("Panel")->GetComponent<MeshRenderer>()->material.color, Color(0.5f, 1, 0, 1));
}

TEST_F(PieceAndSceneryTest, TexturesScrollAlongV) {
  Node& piece = Spawn("t/canal", R"({"name": "Canal", "children": [
      {"name": "Water", "components": [{"type": "MeshRenderer"}, {"type": "MaterialTiler", "speed": 0.3}]}]})");
  const MeshRenderer& water = *piece.FindChild("Water")->GetComponent<MeshRenderer>();
  // 0.3 per second for 4 s gives 1.2, and the whole texture length is dropped.
  engine.RunFixedFrames(4.0);
  EXPECT_NEAR(water.material.textureOffset.y, 0.2f, 1e-3f) << "1.2 texture lengths, wrapped";
  EXPECT_EQ(water.material.textureOffset.x, 0.0f);
}

TEST_F(PieceAndSceneryTest, ParticleActivatorSwitchesTheEmittersRates) {
  // Systems and rates are paired by index: Sparks gets 40 and Dust gets 6. The authored rate of 3
  // differs from both and from 0, so a value that was left alone would show.
  Node& board = Spawn("t/trail", R"({"name": "Board", "components": [
      {"type": "ParticleActivator", "systems": ["Sparks", "Dust"], "emissionRates": [40, 6]}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "emissionRate": 3}]},
                 {"name": "Dust", "components": [{"type": "ParticleSystem", "emissionRate": 3}]}]})");
  const ParticleSystem& sparks = *board.FindChild("Sparks")->GetComponent<ParticleSystem>();
  const ParticleSystem& dust = *board.FindChild("Dust")->GetComponent<ParticleSystem>();
  ParticleActivator& activator = *board.GetComponent<ParticleActivator>();
  FixedStep();
  // The activator starts switched off, and that state is written too: the emitters fall silent
  // instead of keeping their authored rate.
  EXPECT_EQ(sparks.emissionRate, 0.0f);
  EXPECT_EQ(dust.emissionRate, 0.0f);
  activator.isOn = true;
  FixedStep();
  EXPECT_EQ(sparks.emissionRate, 40.0f);
  EXPECT_EQ(dust.emissionRate, 6.0f);
  activator.isOn = false;
  FixedStep();
  EXPECT_EQ(sparks.emissionRate, 0.0f);
}

TEST_F(PieceAndSceneryTest, CurveWritesTheRealShadingInputs) {
  // x and y are divided by 10000 on their way to the shader, so 15 becomes 0.0015 and -40 becomes
  // -0.004, while z is passed on unchanged.
  Spawn("t/look", R"({"name": "Look", "components": [{"type": "TestCurve", "x": 15, "y": -40, "z": 12}]})");
  FixedStep();
  const ShaderGlobals& globals = ShaderGlobals::Shared();
  EXPECT_FLOAT_EQ(globals.GetFloat(ShaderGlobals::kCurveX), 0.0015f);
  EXPECT_FLOAT_EQ(globals.GetFloat(ShaderGlobals::kCurveY), -0.004f);
  EXPECT_FLOAT_EQ(globals.GetFloat(ShaderGlobals::kOffsetZ), 12.0f);
}

TEST_F(PieceAndSceneryTest, PulseRestartsOnlyWhenAskedOrFinished) {
  // The speed is about pi, so the half sine wave of one pulse lasts 1 s and peaks at 0.5 s with 2
  // + 0.5 = 2.5.
  Node& label = Spawn("t/pulse", R"({"name": "Score", "components": [
      {"type": "AnimateScale", "startScale": 2, "scaleAddMagnitude": 0.5, "speed": 3.1415927}]})");
  AnimateScale& pulse = *label.GetComponent<AnimateScale>();
  FixedStep();
  // A pulse does not start by itself when the node is spawned; it waits for TryAnimate or Animate.
  EXPECT_FLOAT_EQ(label.LocalScale().x, 2.0f) << "at rest";
  pulse.TryAnimate();
  engine.RunFixedFrames(0.5);
  EXPECT_NEAR(label.LocalScale().x, 2.5f, 1e-3f) << "peak half-way";
  const float midway = pulse.t;
  pulse.TryAnimate();
  EXPECT_EQ(pulse.t, midway) << "a running pulse is not restarted by TryAnimate";
  // Unlike TryAnimate, this restarts even a running pulse from zero.
  pulse.Animate();
  EXPECT_EQ(pulse.t, 0.0f);
  // Twice the length of a pulse, so it has ended and the scale is back at its start value without
  // looping.
  engine.RunFixedFrames(2.0);
  EXPECT_FLOAT_EQ(label.LocalScale().x, 2.0f);
}

TEST_F(PieceAndSceneryTest, PauseStopsBobbingButOnlyTimeScaledSpins) {
  Node& bob = Spawn("t/bob", R"({"name": "Coin", "components": [{"type": "SineMovement", "movement": [0, 1, 0], "speed": 4}]})");
  Node& free = Spawn("t/spin", R"({"name": "Fan", "components": [{"type": "Rotation", "rotationSpeed": [0, 90, 0], "local": true}]})");
  Node& scaled = Spawn("t/spin2", R"({"name": "Wheel", "components": [{"type": "Rotation", "rotationSpeed": [0, 90, 0], "useTimeScale": true}]})");
  // Lets the components run once before the pause, so the recorded poses are those of running
  // scenery.
  FixedStep();
  run.paused = true;
  const Vec3 bobAt = bob.LocalPosition();
  const Quat freeAt = free.LocalRotation();
  const Quat scaledAt = scaled.LocalRotation();
  // Only the paused flag changes, not the time scale. The fan, which does not set useTimeScale,
  // turns on by 90 * 0.25 = 22.5 degrees, while the wheel must hold still.
  engine.RunFixedFrames(0.25);
  EXPECT_EQ(bob.LocalPosition(), bobAt);
  EXPECT_EQ(scaled.LocalRotation(), scaledAt);
  EXPECT_NEAR(Angle(free.LocalRotation(), freeAt), 22.5f, 0.1f);
}

TEST_F(PieceAndSceneryTest, TimedDestroyRemovesItsNodeAfterTheDelay) {
  // The effect hangs under a node of its own, so its removal shows in the child count and no
  // reference to the destroyed node is needed.
  Node& root = engine.GetScene().CreateNode("Effects");
  engine.GetScene().Instantiate(*engine.Templates().AddFromText("t/splash", R"({"name": "Splash", "components": [
      {"type": "TimedDestroy", "delay": 0.5}]})"), &root);
  engine.RunFixedFrames(0.4);
  EXPECT_EQ(root.ChildCount(), 1u);
  // Brings the total to 0.6 s, past the 0.5 s delay; the first run stopped short of it at 0.4 s.
  engine.RunFixedFrames(0.2);
  EXPECT_EQ(root.ChildCount(), 0u);
}

}  // namespace
}  // namespace gv::testing
