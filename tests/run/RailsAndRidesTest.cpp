/*
 * Drives skaters over rails, quarter pipes and loops in fixed steps of a sixtieth of a second and
 * checks the state they end up in. The player's skater rests near z = 0 while the course scrolls
 * toward lower z, so pieces laid at positive z arrive later and long pieces stay underneath for a
 * whole ride. Inputs go in through the run controller and take effect at the start of the next
 * tick; results are read from the skater's mover, its points and its world position. Where a test
 * needs an exact entry onto a pipe, it places the skater and calls the mover's handler itself.
 * Waiting loops usually carry a step cap, so a state that is not reached fails the check after the
 * loop instead of hanging.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/graphics/Projector.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/KinematicBody.h"
#include "core/physics/Layers.h"
#include "core/templates/TemplateLibrary.h"
#include "course/pieces/AngledRailDefinition.h"
#include "course/pieces/Loop.h"
#include "course/pieces/QuarterPipe.h"
#include "tests/run/RunFixture.h"

namespace gv::test {
namespace {

/// A second kind of skater on the same mover, as a rival is: it rides at a fixed speed, moves its
/// own body forward and does not aim at rails.
class TestRider final : public ComponentOf<TestRider>, public SkaterDriver {
 public:
  static constexpr std::string_view kTypeName = "TestRider";

  // Bind hands the mover pointers to the three members below, so they live in the same component
  // and must not be replaced while the mover is in use.
  SkaterMover mover;
  PlayerPoints points;
  PlayerAnimations animations;
  SkaterRig rig;
  int grabs = 0;

  // Looks up the body and the box volume on the rider's own node, so both have to be added before
  // this is called. Mission reports are switched off because the rider shares the game with the
  // player's skater, whose missions its grinds should not advance.
  void Bind() {
    mover.Bind({GetNode().GetComponent<KinematicBody>(), GetNode().GetComponent<BoxVolume>(), &points, &animations,
                this, &rig});
    mover.StartRunning();
    mover.settings.reportsMissions = false;
    points.ResetSetup();
  }
  // Ignores the arguments and sets the same speed again, which lets the test work out distances:
  // 30 units a second is 0.5 a step, or 15 units in 30 steps.
  void UpdateForwardSpeed(float, float) override { mover.SetForwardSpeed(30.0f); }
  void Steer(float) override {}
  // Moves the rider's node through the world rather than asking for a scene shift, so the course
  // keeps its place however far the rider goes.
  void MoveForward(const Vec3& offset) override { GetNode().Translate(offset); }
  void Lose(int) override { mover.MarkLost(); }
  bool HasEnergyRule() const override { return false; }
  bool PlaysGrindLoop() const override { return false; }
  void JumpFromQuarterpipe() override { ++grabs; }
};

// Starts each test with a skater already running on the test course and adds helpers to lay
// pieces, measure rails and reach the top of a jump.
class RailsAndRidesTest : public RunFixture {
 protected:
  // Tests that loop over cases also call this by hand after StartEngine, because a new engine has
  // no scene loaded and no run started.
  void SetUp() override {
    Load();
    StartRunning();
    // Up to the start speed, where the speed stays nearly even.
    Seconds(3);
  }

  /// A shipped piece laid on the course with its origin at a world position, stretched along z.
  Node& AddPiece(const std::string& name, Vec3 position, float stretchZ = 1.0f) {
    // The piece becomes a child of the tile under its origin, so it scrolls with that tile and
    // also goes when the tile does. The world position is turned into a local one by subtracting
    // the tile's: at z = 12 on a tile starting at z = -10, the local z is 22.
    Node& tile = TileAt(position.z);
    Node& piece = engine->GetScene().Instantiate(*engine->Templates().Get(name), &tile);
    piece.SetLocalPlacement(position - tile.WorldPosition(), Quat::Identity(), {1.0f, 1.0f, stretchZ});
    return piece;
  }
  BoxVolume& RailOf(Node& piece) { return *piece.FindChild("RailBar")->GetComponent<BoxVolume>(); }
  /// Top of the rail at the skater's z = 0 (along the slope of a sloped rail), and its highest point.
  static std::pair<float, float> RailTopHereAndHighest(const BoxVolume& rail) {
    // A rail without this component counts as level, and the top of its bounds serves as both
    // heights. The bounds of a sloped rail would give only its high end, so there the height is
    // interpolated between the two end points.
    const auto* line = rail.GetNode().GetComponent<AngledRailDefinition>();
    if (line == nullptr) return {rail.WorldBounds().Max().y, rail.WorldBounds().Max().y};
    const Vec3 low = line->GetLowestPoint();
    const Vec3 high = line->GetHighestPoint();
    // Share of the way from the low end to the high end at z = 0. With the low end at z = -2, y =
    // 1 and the high end at z = 6, y = 3, t is 0.25 and the top is at 1.5. The clamp holds the
    // height of the nearer end when the rail has not yet arrived or has already passed.
    const float t = Clamp01((0.0f - low.z) / (high.z - low.z));
    return {low.y + (high.y - low.y) * t, high.y};
  }

  const RailCatch& Catch() { return Motion().Rails(); }
  Node& AimCircle() { return *skater->rig.aimProjector.Get(); }

  /// Jumps and rides to the top of the jump.
  void RiseToThePeak() {
    // The jump is taken only at the next tick, so two steps go by before the loop reads the
    // velocity. Without them it could still see the running skater's speed, which is not upward,
    // and stop at once.
    run->MovePlayerUp();
    Steps(2);
    while (Motion().Velocity().y > 0.0f) Steps(1);
  }
};

TEST_F(RailsAndRidesTest, RisingOverARailSlowsTimeTowardAThirdAndLandingRestoresItAtOnce) {
  // Two units to the side is near enough to be aimed at but not to be landed on, and the fourfold
  // stretch keeps the rail alongside for the whole jump.
  Node& rail = AddPiece("course/pieces/rail", {2.0f, 0.0f, -5.0f}, 4.0f);
  run->MovePlayerUp();
  // Gets the skater off the floor first; otherwise the loop's condition would already be false and
  // nothing would be checked.
  Steps(1);
  float slowest = 1.0f;
  bool highlighted = false;
  for (int i = 0; i < 240 && !Motion().TouchedFloor(); ++i) {
    Steps(1);
    slowest = std::min(slowest, run->GameTimeScale());
    highlighted = highlighted || rail.FindChild("GrindHighlight")->ActiveSelf();
    // Asked again after the step because that step may be the landing, when the skater no longer
    // has to be floating over the rail.
    if (!Motion().TouchedFloor()) {
      EXPECT_TRUE(AimCircle().ActiveSelf()) << "the aim shows while airborne";
      EXPECT_TRUE(Catch().isFloatingOverRail);
    }
  }
  ASSERT_TRUE(Motion().TouchedFloor());
  // Together with the next check this pins the slowest time scale between 0.3 and 0.35: it has to
  // come close to a third without dropping far past it.
  EXPECT_LT(slowest, 0.35f);
  EXPECT_GE(slowest, 0.3f);
  EXPECT_TRUE(highlighted);
  // The catch radius depends on the distance travelled, so the expected size is worked out from
  // the distance at landing, before another step changes it.
  EXPECT_NEAR(AimCircle().GetComponent<Projector>()->size, RailCatch::CatchRadius(skater->points.distanceTraveled), 1e-3f);
  EXPECT_FALSE(skater->points.isGrinding) << "the rail is beside the skater's line; it lands on the floor";
  // Time scale, aim and highlight are put back by the step after the touchdown, not within the
  // landing step.
  Steps(1);
  EXPECT_FLOAT_EQ(run->GameTimeScale(), 1.0f);
  EXPECT_FALSE(AimCircle().ActiveSelf());
  EXPECT_FALSE(rail.FindChild("GrindHighlight")->ActiveSelf()) << "the highlight goes with the aim";
}

TEST_F(RailsAndRidesTest, ASlamDrawsTheSkaterOntoARailWithinTheCatchRadiusOnly) {
  // Read once from the first run and used for all three cases. The offsets leave room for the
  // rail's width: at r - 0.3 the far edge is still 0.1 inside the radius, and at r + 0.5 the near
  // edge is 0.3 outside it.
  const float r = RailCatch::CatchRadius(skater->points.distanceTraveled);
  struct Case {
    const char* piece;
    float railX;  // the rail's line; its volume is 0.4 wide
    bool caught;
  };
  for (const Case& c : {Case{"course/pieces/rail", r - 0.3f, true}, Case{"course/pieces/rail_angled_up", -(r - 0.3f), true},
                        Case{"course/pieces/rail", r + 0.5f, false}}) {
    SCOPED_TRACE(std::string(c.piece) + " at x " + std::to_string(c.railX));
    // A fresh game for each case, so that no rail, grind or travelled distance carries over from
    // the case before.
    StartEngine();
    SetUp();
    // Only the left-hand case, the sloped rail, keeps its own length; the level rails are
    // stretched by half.
    Node& piece = AddPiece(c.piece, {c.railX, 0.0f, 12.0f}, c.caught && c.railX < 0 ? 1.0f : 1.5f);
    const BoxVolume& rail = RailOf(piece);
    skater->points.EnableSuperJump();
    RiseToThePeak();
    EXPECT_EQ(piece.FindChild("GrindHighlight")->ActiveSelf(), c.caught) << "aimed at from the peak";
    run->MovePlayerDown();
    // Each step the skater closes the same share of the gap to the rail's line as of the height
    // above the rail: it reaches the line together with the rail's height.
    const Vec3 start = skater->Position();
    // Sideways gap per unit of height at the start of the slam. A rail 2 units aside and 4 below
    // gives 0.5, so with 1 unit of height left the gap should be 0.5. The value is negative for a
    // rail on the left, hence the absolute value in the tolerance below.
    const float startGapPerHeight = (c.railX - start.x) / (start.y - RailTopHereAndHighest(rail).first);
    bool everHighlighted = false;
    for (int i = 0; i < 60 && !Motion().TouchedFloor(); ++i) {
      Steps(1);
      everHighlighted = everHighlighted || piece.FindChild("GrindHighlight")->ActiveSelf();
      const Vec3 now = skater->Position();
      const auto [railTop, railHighest] = RailTopHereAndHighest(rail);
      // A sloped rail pulls only while the skater is above all of it; it scrolls under the
      // skater meanwhile, so its share drifts a little.
      if (c.caught && !Motion().TouchedFloor() && now.y > railHighest) {
        EXPECT_NEAR((c.railX - now.x) / (now.y - railTop), startGapPerHeight, 0.1f * std::fabs(startGapPerHeight))
            << "step " << i;
      }
    }
    EXPECT_EQ(skater->points.isGrinding, c.caught);
    EXPECT_FALSE(everHighlighted) << "a slam clears the highlight";
    EXPECT_FLOAT_EQ(run->GameTimeScale(), 1.0f) << "no slow motion while slamming";
    if (c.caught) {
      // Exact equality: the pull has to end on the rail's line itself, not merely close to it.
      EXPECT_FLOAT_EQ(skater->Position().x, rail.GetNode().WorldPosition().x);
      EXPECT_FLOAT_EQ(Motion().GameControllerX(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(skater->Position().x, 0.0f) << "a rail beyond the radius does not pull";
      EXPECT_FALSE(Catch().highlighedRail);
    }
  }
}

TEST_F(RailsAndRidesTest, AGrindOnASlopedRailFollowsItsHeight) {
  Node& piece = AddPiece("course/pieces/rail_angled_up", {0.0f, 0.0f, 3.0f});
  const BoxVolume& rail = RailOf(piece);
  RiseToThePeak();
  run->MovePlayerDown();
  // The slam needs some steps to bring the skater down to the rail, and the height checks below
  // make sense only once the grind has begun.
  for (int i = 0; i < 60 && !skater->points.isGrinding; ++i) Steps(1);
  ASSERT_TRUE(skater->points.isGrinding);
  int grindSteps = 0;
  for (; grindSteps < 120 && skater->points.isGrinding; ++grindSteps) {
    // The skater's position rides one shell radius above the rail's top, and that top is measured
    // afresh each step because the slope scrolls beneath.
    EXPECT_NEAR(skater->Position().y, RailTopHereAndHighest(rail).first + SkaterMover::kShellRadius, 0.2f)
        << "step " << grindSteps;
    EXPECT_FALSE(Motion().HasLost());
    Steps(1);
  }
  const AngledRailDefinition& line = *rail.GetNode().GetComponent<AngledRailDefinition>();
  // The high end lies at the larger z and so reaches the skater last. Finding it at about z = 0
  // after the loop shows that the grind did not break off halfway.
  EXPECT_LT(line.GetHighestPoint().z, 0.6f) << "the grind lasts to the rail's high end";
  // Guards the loop above: a grind that ended at once would have checked almost no heights.
  EXPECT_GT(grindSteps, 10);
}

TEST_F(RailsAndRidesTest, QuarterPipesLaunchOffTheLipLandOnTheWallAndRollOutAtTheFoot) {
  struct Case {
    const char* piece;
    float side;  // +1: the pipe rises toward +x
  };
  for (const Case& c : {Case{"course/pieces/quarter_pipe_right", 1.0f}, Case{"course/pieces/quarter_pipe_left", -1.0f}}) {
    SCOPED_TRACE(c.piece);
    StartEngine();
    SetUp();
    // Stretched thirty times along z so that the same pipe is still there for the climb, the
    // flight and the slide back down.
    AddPiece(c.piece, {c.side * 6.0f, 0.0f, -10.0f}, 30.0f);
    const float inputFactor = Constants().player.quarterPipeInputFactor;
    run->UpdateHorizontalInputNormalized(c.side);
    for (int i = 0; i < 60 && !Motion().RidesQuarterPipe(); ++i) Steps(1);
    ASSERT_TRUE(Motion().RidesQuarterPipe());
    EXPECT_TRUE(Motion().QuarterPipeDirectionIsUp()) << "rolling in low gives control at once";
    EXPECT_TRUE(skater->Grounded());
    const float verticalSpeed = Motion().Velocity().y;
    run->MovePlayerUp();
    EXPECT_FLOAT_EQ(Motion().Velocity().y, verticalSpeed) << "no jump while on a pipe";

    // Up the curve and off the lip.
    float speed = 0.0f;
    for (int i = 0; i < 120 && Motion().RidesQuarterPipe(); ++i) {
      // Read before the step, so that after the loop it holds the speed the skater had going into
      // the step that took it over the lip.
      speed = Motion().QuarterPipeMovementSpeed();
      Steps(1);
    }
    ASSERT_FALSE(Motion().RidesQuarterPipe());
    EXPECT_TRUE(Motion().DidJumpFromQuarterpipe());
    EXPECT_TRUE(skater->points.isGrab) << "a launch grabs";
    // Speed on the pipe is signed along x. Multiplying by the side makes uphill positive for both
    // pipes, so one check serves the pair.
    EXPECT_GT(c.side * speed, 0.0f);
    // The speed along the wall turns into upward speed at the lip. The tolerance of 1 leaves room
    // for what changes within the launch step. With no sideways speed left, the skater comes down
    // onto the same wall.
    EXPECT_NEAR(Motion().Velocity().y, std::fabs(speed), 1.0f);
    EXPECT_FLOAT_EQ(Motion().Velocity().x, 0.0f);
    EXPECT_GT(skater->Position().y, 5.0f);

    // Back down onto the wall, landing high: a slide toward the course.
    for (int i = 0; i < 180 && !Motion().RidesQuarterPipe(); ++i) Steps(1);
    ASSERT_TRUE(Motion().RidesQuarterPipe());
    EXPECT_FALSE(Motion().QuarterPipeDirectionIsUp());
    EXPECT_LT(c.side * Motion().QuarterPipeMovementSpeed(), 0.0f);
    // Steering up the wall changes nothing while control is withheld; let go, the slide carries
    // on to the foot.
    for (int i = 0; i < 120 && Motion().RidesQuarterPipe(); ++i) {
      EXPECT_LT(c.side * Motion().QuarterPipeMovementSpeed(), 0.0f);
      // Pushes toward the wall only while control is withheld. Once it returns, the same input
      // would send the skater up again and the foot would not be reached.
      if (!Motion().QuarterPipeDirectionIsUp()) run->UpdateHorizontalInputNormalized(c.side);
      Steps(1);
      // Read after the step this time, because the roll-out speed is compared with the value the
      // pipe ride ended on.
      speed = Motion().QuarterPipeMovementSpeed();
    }
    ASSERT_FALSE(Motion().RidesQuarterPipe());
    EXPECT_FALSE(Motion().DidJumpFromQuarterpipe());
    // The slide's speed is divided by the input factor on the way out: with a factor of 2, -20 on
    // the wall would become -10 across the floor.
    EXPECT_NEAR(Motion().TargetVelocity().x, speed / inputFactor, 1e-3f);
    EXPECT_LT(c.side * Motion().TargetVelocity().x, 0.0f);
    Seconds(0.5);
    EXPECT_FALSE(Motion().HasLost());
    EXPECT_TRUE(Motion().TouchedFloor());
  }
}

TEST_F(RailsAndRidesTest, LandingHighOnAPipeWallSlidesDownWithoutControlForHalfASecond) {
  Node& piece = AddPiece("course/pieces/quarter_pipe_right", {6.0f, 0.0f, -10.0f}, 30.0f);
  const BoxVolume& trigger = *piece.FindChild("Pipe")->GetComponent<BoxVolume>();
  // Falling slowly onto the wall nine tenths of the way up the curve (foot line 6 - 0.6, width 7).
  const float x = 0.9f;
  // Height of a curve with radius 7 at x = 0.9: the sine of the mirrored angle is about -0.436,
  // which gives 7 - 3.05 = 3.95. At x = 0 the same formula gives the floor and at x = 1 the lip, 7
  // units up.
  const float surfaceY = 7.0f + 7.0f * trig::Sinf(static_cast<float>(trig::kTwoPi) - trig::Acosf(x));
  // World x is 5.4 + 6.3 = 11.7. The skater is put 0.05 below the surface, so it already meets the
  // wall when the handler runs.
  skater->SetPosition({6.0f - 0.6f + x * 7.0f, surfaceY - 0.05f, 0.0f});
  Motion().SetVerticalSpeed(-3.0f);
  // Called directly rather than reached by riding in, so the place and the falling speed at
  // contact are exactly the ones set above.
  Motion().HandleQuaterPipe(trigger);
  ASSERT_TRUE(Motion().RidesQuarterPipe());
  EXPECT_FLOAT_EQ(Motion().QuarterPipeMovementSpeed(), -3.0f) << "the fall becomes a slide toward the course";
  int withoutControl = 0;
  for (; withoutControl < 60 && !Motion().QuarterPipeDirectionIsUp(); ++withoutControl) {
    // Full steering up the wall on every step; the unchanged speed of -3 shows that it is ignored.
    run->UpdateHorizontalInputNormalized(1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(Motion().QuarterPipeMovementSpeed(), -3.0f);
  }
  // 30 steps at 60 a second are the half second without control. The loop allows 60, so a longer
  // wait shows up as a wrong count.
  EXPECT_EQ(withoutControl, 30);
  EXPECT_LE(std::fabs(Motion().Velocity().y), 3.0f) << "the wall holds the rider up: no fall builds up while sliding";
  for (int i = 0; i < 10; ++i) {
    run->UpdateHorizontalInputNormalized(1.0f);
    Steps(1);
  }
  EXPECT_GT(Motion().QuarterPipeMovementSpeed(), 10.0f) << "back in control, the rider heads up the wall";
}

TEST_F(RailsAndRidesTest, RollingOutOfOnePipeOfAPairCarriesTheSkaterUpTheFacingOneAndOffItsLip) {
  Node& right = AddPiece("course/pieces/quarter_pipe_right", {6.0f, 0.0f, -10.0f}, 30.0f);
  Node& left = AddPiece("course/pieces/quarter_pipe_left", {-6.0f, 0.0f, -10.0f}, 30.0f);
  // Sliding down the right pipe's wall, as after a landing high on it.
  skater->SetPosition({6.0f - 0.6f + 0.9f * 7.0f, 3.9f, 0.0f});
  // The position is the one from the test above, nine tenths up the curve and just under its
  // surface at 3.95. The faster fall gives a slide that can carry across to the other pipe.
  Motion().SetVerticalSpeed(-25.0f);
  Motion().HandleQuaterPipe(*right.FindChild("Pipe")->GetComponent<BoxVolume>());
  ASSERT_TRUE(Motion().RidesQuarterPipe());
  for (int i = 0; i < 120 && Motion().RidesQuarterPipe(); ++i) Steps(1);
  ASSERT_FALSE(Motion().RidesQuarterPipe());
  EXPECT_LT(Motion().TargetVelocity().x, -15.0f) << "out at the foot with the slide's speed";

  for (int i = 0; i < 120 && !Motion().RidesQuarterPipe(); ++i) Steps(1);
  ASSERT_TRUE(Motion().RidesQuarterPipe());
  // Compares the pipe itself, since going back onto the right one would also count as riding a
  // pipe.
  EXPECT_EQ(Motion().QuarterPipeRidden(), left.FindChild("Pipe")->GetComponent<QuarterPipe>());
  EXPECT_TRUE(Motion().QuarterPipeDirectionIsUp()) << "rolled in low";
  for (int i = 0; i < 120 && Motion().RidesQuarterPipe(); ++i) Steps(1);
  EXPECT_FALSE(Motion().RidesQuarterPipe());
  EXPECT_TRUE(Motion().DidJumpFromQuarterpipe()) << "the carried speed takes the skater over the lip";
  // The left pipe mirrors the right: its foot is at x = -5.4 and its lip 7 further out at -12.4,
  // so anything past -10 is high on that side.
  EXPECT_LT(skater->Position().x, -10.0f);
}

TEST_F(RailsAndRidesTest, TransfersBetweenAPairOfPipesLoseHeightWhenTheRiderDoesNotSteer) {
  // A pipe park across the course, on the farthest tile so it outlasts the ride.
  Node& tile = course->activeTiles.back().Get()->GetNode();
  // Places pieces as AddPiece does, but on the chosen tile. AddPiece would take the tile at z =
  // -10, which scrolls away much sooner.
  auto lay = [&](const char* name, float x) -> Node& {
    Node& piece = engine->GetScene().Instantiate(*engine->Templates().Get(name), &tile);
    piece.SetLocalPlacement(Vec3{x, 0.0f, -10.0f} - tile.WorldPosition(), Quat::Identity(), {1.0f, 1.0f, 60.0f});
    return piece;
  };
  Node& right = lay("course/pieces/quarter_pipe_right", 6.0f);
  lay("course/pieces/quarter_pipe_left", -6.0f);
  // Sliding fast down the right wall, then hands off.
  skater->SetPosition({6.0f - 0.6f + 0.9f * 7.0f, 3.9f, 0.0f});
  Motion().SetVerticalSpeed(-30.0f);
  Motion().HandleQuaterPipe(*right.FindChild("Pipe")->GetComponent<BoxVolume>());
  ASSERT_TRUE(Motion().RidesQuarterPipe());

  std::vector<float> peaks;
  float peak = 0.0f;
  bool airborne = false;
  for (int i = 0; i < 8 * 60 && !Motion().HasLost(); ++i) {
    Steps(1);
    // Counts as flight only above 7, the height of the lip, so crossing the floor between the
    // pipes is left out.
    const bool flying = !Motion().RidesQuarterPipe() && skater->Position().y > 7.0f;
    if (flying) peak = std::max(peak, skater->Position().y);
    // Stores a launch on the first step that is no longer flight, before the peak is cleared
    // below. Heights of 7.5, 9, 8 and then 6.8 store a single peak of 9.
    if (airborne && !flying) peaks.push_back(peak);
    airborne = flying;
    peak = flying ? peak : 0.0f;
  }
  EXPECT_FALSE(Motion().HasLost());
  // Three launches give at least two comparisons; with fewer, the loop below would prove little or
  // nothing.
  ASSERT_GE(peaks.size(), 3u) << "launches off the lips";
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]) << "launch " << i;
}

TEST_F(RailsAndRidesTest, ASkaterSlidingHighOnAPipeWhereItEndsGetsBackOntoTheCourse) {
  struct Case {
    const char* tile;
    const char* pipe;
    float side;  // +1: the pipe rises toward +x
  };
  for (const Case& c : {Case{"course/tiles/quarter_pipes", "QuarterPipe_Right", 1.0f},
                        Case{"course/tiles/pipe_park", "QuarterPipe_Left", -1.0f}}) {
    SCOPED_TRACE(c.tile);
    StartEngine();
    SetUp();
    // The shipped pipe tile between plain tiles, whose floor is only the playable width.
    const auto shipped = [&](const std::string& name) { return TemplateRef{name, engine->Templates().Get(name)}; };
    // With only these two tiles, no secondary ones and no shuffling, a plain tile follows the pipe
    // tile, so the pipe really ends. The reset then rebuilds the course from the new list.
    course->currentEnvironment.tiles = {shipped(c.tile), shipped("test/tiles/flat")};
    course->currentEnvironment.secondaryTiles.clear();
    course->randomize = false;
    course->ResetSetup();
    Steps(1);
    const EnvironmentTile* pipeTile = nullptr;
    for (const auto& tile : course->activeTiles) {
      // Keeps the last match, which is the farthest one if the tile occurs more than once.
      if (tile->source.name == c.tile) pipeTile = tile.Get();
    }
    ASSERT_NE(pipeTile, nullptr);
    const Node& pipeNode = *pipeTile->GetNode().FindChild(c.pipe)->FindChild("Pipe");
    // Its bounds decide how far the course is moved below: 8 minus the far edge leaves 8 units of
    // pipe ahead of the skater. A far edge at z = 50 means a shift of -42.
    const auto& pipe = *pipeNode.GetComponent<QuarterPipe>();
    // The course brought up to where the pipe is about to end, past the tile's obstacles.
    course->MoveTiles({0.0f, 0.0f, 8.0f - pipe.bounds().Max().z});

    // Come down slowly on the wall, 0.6 of the way up its curve.
    const float foot = pipe.GetNode().Parent()->WorldPosition().x - c.side * 0.6f;
    const float x = c.side * 0.6f;
    // For x = 0.6 or -0.6 the sine is -0.8, so both walls give a height of 7 - 5.6 = 1.4.
    const float surfaceY = 7.0f + 7.0f * trig::Sinf(static_cast<float>(trig::kTwoPi) - trig::Acosf(x));
    skater->SetPosition({foot + x * 7.0f, surfaceY - 0.05f, 0.0f});
    Motion().SetVerticalSpeed(-2.0f);
    Motion().HandleQuaterPipe(*pipeNode.GetComponent<BoxVolume>());
    ASSERT_TRUE(Motion().RidesQuarterPipe());
    for (int i = 0; i < 60 && Motion().RidesQuarterPipe(); ++i) Steps(1);
    ASSERT_FALSE(Motion().RidesQuarterPipe()) << "the pipe ended";
    // Off the pipe, the player steers back toward the middle of the course.
    for (int i = 0; i < 4 * 60 && !Motion().HasLost(); ++i) {
      // Steers inward only while more than 10 units from the middle, then lets go, so the skater
      // does not run on across to the other side.
      run->UpdateHorizontalInputNormalized(std::fabs(skater->Position().x) > 10.0f ? -c.side : 0.0f);
      Steps(1);
    }
    EXPECT_FALSE(Motion().HasLost());
    EXPECT_LT(std::fabs(skater->Position().x), 14.4f);
    // A different tile under z = 0 shows that the skater outlasted the pipe tile instead of merely
    // surviving on it.
    EXPECT_NE(TileAt(0.0f).GetComponent<EnvironmentTile>(), pipeTile) << "rode on into the next tile";
  }
}

TEST_F(RailsAndRidesTest, ASkaterThatDoesNotAimStillSlamsOntoRailsAndRidesLoopsAtItsOwnZ) {
  Node& node = engine->GetScene().CreateNode("Rider");
  node.SetWorldPosition({6.0f, 0.05f, 0.0f});
  node.AddComponent<KinematicBody>();
  BoxVolume& box = node.AddComponent<BoxVolume>();
  // Half the box's height, so its bottom sits at the node's origin and the node's y is the height
  // of the rider's feet.
  box.center = {0.0f, 1.2f, 0.0f};
  box.size = {1.2f, 2.4f, 1.2f};
  box.layer = kLayerSkater;
  TestRider& rider = node.AddComponent<TestRider>();
  rider.Bind();
  SkaterMover& motion = rider.mover;
  // Steps only the rider's mover, not the engine, so the human skater and the course stand still
  // while the rider travels.
  const auto ride = [&](int steps) {
    for (int i = 0; i < steps; ++i) motion.FixedUpdateFrame(kStep);
  };
  const float shiftBefore = shifted.z;

  // A rail ahead, off the rider's line but within the catch: jump, then slam at the top.
  const float railX = 6.0f + RailCatch::CatchRadius(0.0f) - 0.3f;
  Node& rail = AddPiece("course/pieces/rail", {railX, 0.0f, 25.0f}, 1.5f);
  ride(60);
  // Take off as a jump does: off the floor piece, upward.
  motion.LeaveFloor(30.0f);
  // Gives the take-off two steps before the loop below starts to watch for the top of the jump.
  ride(2);
  while (motion.Velocity().y > 0.0f) {
    ride(1);
    EXPECT_FALSE(motion.Rails().isFloatingOverRail);
    EXPECT_FALSE(rail.FindChild("GrindHighlight")->ActiveSelf());
  }
  // Sets the drop speed on the mover itself, because the run controller's drop input goes to the
  // human skater.
  motion.SetVerticalSpeed(Constants().player.dropForce);
  for (int i = 0; i < 60 && !motion.TouchedFloor(); ++i) ride(1);
  EXPECT_TRUE(rider.points.isGrinding);
  EXPECT_FLOAT_EQ(node.WorldPosition().x, railX);

  // A loop further on: round it, then on from where it ends rather than at the human skater's z.
  Node& loopPiece = AddPiece("course/pieces/loop", {railX, 0.0f, node.WorldPosition().z + 40.0f});
  Loop& loop = *loopPiece.FindChild("LoopTrigger")->GetComponent<Loop>();
  // Enters the loop by hand. The progress distance stays empty until the rider has actually come
  // to the loop, which is what the next loop waits for.
  motion.EnterLoop(loop);
  for (int i = 0; i < 240 && !motion.LoopProgressDistance(); ++i) ride(1);
  ASSERT_TRUE(motion.LoopProgressDistance());
  float highest = 0.0f;
  // The order matters: the progress is read only while the loop is still being ridden, since it
  // may be empty afterwards.
  while (motion.RidesLoop() && *motion.LoopProgressDistance() < loop.circumference) {
    ride(1);
    highest = std::max(highest, node.WorldPosition().y);
  }
  EXPECT_NEAR(highest, loop.bounds().Max().y, 0.1f);
  const float afterLoopZ = node.WorldPosition().z;
  // The rider leaves at the loop's centre z and has gone one step further, 0.5 units at its speed.
  // Being put back at the human skater's z = 0 would miss this by far.
  EXPECT_NEAR(afterLoopZ, loop.bounds().center.z + 30.0f * kStep, 0.6f) << "rolls on from the loop's foot";
  ride(30);
  EXPECT_NEAR(node.WorldPosition().z - afterLoopZ, 30.0f * 30.0f * kStep, 0.01f);
  EXPECT_FALSE(motion.RidesLoop());
  EXPECT_FLOAT_EQ(shifted.z, shiftBefore) << "only the human skater shifts the course";
  EXPECT_FALSE(motion.HasLost());
}

TEST_F(RailsAndRidesTest, PipeAndLoopTriggersWithoutTheirPieceAreLoggedAndNotRidden) {
  struct Case {
    const char* tag;
    // A component's text starts with a comma because it is appended to the list right after the
    // box volume; an empty string leaves the trigger alone in the list.
    const char* piece;  // JSON of the piece's component, or nothing
  };
  int index = 0;
  for (const Case& c : {Case{"T_Quarter_Pipe", ""}, Case{"T_Quarter_Pipe", R"(, {"type": "QuarterPipe", "width": 0})"},
                        Case{"T_Loop", ""}, Case{"T_Loop", R"(, {"type": "Loop", "circumference": 31.4})"}}) {
    SCOPED_TRACE(std::string(c.tag) + c.piece);
    // Emptied for each case, or a message from the case before would satisfy the check below.
    DevLog::Clear();
    const std::string json = std::string(R"({"name": "Broken", "components": [{"type": "BoxVolume", "size": [40, 20, 40],
        "isTrigger": true, "tag": ")") + c.tag + R"("})" + c.piece + "]}";
    // The running index gives each case a template name of its own.
    const Node* source = engine->Templates().AddFromText("test/broken" + std::to_string(index++), json);
    Node& broken = engine->GetScene().Instantiate(*source, &TileAt(0));
    broken.SetWorldPosition(Vec3::Zero());
    // The box is 40 units wide and long and centred on the origin, so the skater is inside it from
    // the first of these steps.
    Steps(3);
    EXPECT_FALSE(Motion().RidesQuarterPipe() || Motion().RidesLoop());
    EXPECT_TRUE(DevLog::Contains("Broken: "));
    EXPECT_FALSE(Motion().HasLost());
    // Taken out of the scene, with a step to follow, so the next case meets only its own trigger.
    engine->GetScene().Destroy(broken);
    Steps(1);
  }
}

TEST_F(RailsAndRidesTest, ALoopTakesItsCircumferenceOverTheSpeedWhileTheCourseStandsStill) {
  Node& piece = AddPiece("course/pieces/loop", {0.0f, 0.0f, 30.0f});
  const Loop& loop = *piece.FindChild("LoopTrigger")->GetComponent<Loop>();
  for (int i = 0; i < 120 && !Motion().LoopProgressDistance(); ++i) Steps(1);
  ASSERT_TRUE(Motion().LoopProgressDistance()) << "the loop was reached";
  EXPECT_EQ(Motion().LoopRidden(), &loop);

  const float v = Motion().Velocity().z;
  const Vec3 shiftBefore = shifted;
  const float tileZ = FirstTile().WorldPosition().z;
  const float distanceBefore = skater->points.distanceTraveled;
  // Counts the full steps spent on the loop. The step that completes the round breaks out before
  // the count goes up, which the tolerance of one and a half steps allows for. A circumference of
  // 30 at a speed of 15 would take 2 seconds, or 120 steps.
  int roundSteps = 0;
  float highest = 0.0f;
  float lowestPivotUp = 1.0f;
  for (; roundSteps < 600; ++roundSteps) {
    run->MovePlayerUp();
    EXPECT_LE(Motion().Velocity().y, 0.0f) << "no jump on a loop";
    Steps(1);
    // Leaves before the standstill checks, because the step that completes the round also rolls
    // the skater out and scrolls the course again.
    if (*Motion().LoopProgressDistance() >= loop.circumference) break;
    EXPECT_FLOAT_EQ(shifted.z, shiftBefore.z) << "the course stands still round the loop";
    EXPECT_FLOAT_EQ(FirstTile().WorldPosition().z, tileZ);
    EXPECT_TRUE(Motion().TouchedFloor());
    highest = std::max(highest, skater->Position().y);
    // The y of the rider's turned up axis: 1 when upright, 0 when lying level and below 0 when
    // upside down.
    lowestPivotUp = std::min(lowestPivotUp, skater->rig.artPivot->WorldRotation().Rotate(Vec3::Up()).y);
  }
  EXPECT_NEAR(static_cast<float>(roundSteps) * kStep, loop.circumference / v, 1.5f * kStep);
  EXPECT_NEAR(skater->points.distanceTraveled - distanceBefore, v * kStep, 1e-3f) << "only the roll-out step counts";
  EXPECT_NEAR(highest, loop.bounds().Max().y, 0.1f) << "over the top of the loop";
  EXPECT_LT(lowestPivotUp, 0.0f) << "the rider turns upside down";
  EXPECT_FLOAT_EQ(skater->Position().z, 0.0f) << "back at its resting z";
  Seconds(1);
  EXPECT_FALSE(Motion().RidesLoop());
  EXPECT_LT(shifted.z, shiftBefore.z - 20.0f) << "the course scrolls again";
  EXPECT_FLOAT_EQ(skater->Position().z, 0.0f);
  EXPECT_FALSE(Motion().HasLost());
}

}  // namespace
}  // namespace gv::test
