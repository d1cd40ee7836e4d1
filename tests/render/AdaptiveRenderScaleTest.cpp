/*
 * Feeds the render scale controller scripted frame times and checks how it trades resolution for
 * frame rate. A machine function turns the current scale into the length of the next frame, the
 * game loop advances the clock by it, and the controller then updates from that clock, so its
 * choice feeds back into the frames that follow. Scale changes are logged with their time, which
 * lets the tests check the pace of the steps as well as where they end.
 */
#include "core/graphics/AdaptiveRenderScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/time/Time.h"

namespace gv::test {
namespace {

constexpr double kBudget = 1.0 / 60.0;

/// The game's clock driven by a script of frame times, with the scale fed every frame as a front
/// end feeds it.
class ScriptedFrames : private LoopCallbacks {
 public:
  explicit ScriptedFrames(const RenderScaleSettings& settings = {}) : scale(settings) {}

  /// Plays `seconds` of frames whose length the machine gives for the current scale.
  void Play(double seconds, const std::function<double(float scale)>& machine) {
    // Checks the clock before a frame, so the last frame may run past the end. The machine must
    // give lengths above zero, or the clock stands still and the loop does not finish.
    const double end = time_.TimeSinceStart() + seconds;
    while (time_.TimeSinceStart() < end) Frame(machine(scale.Scale()));
  }
  void Frame(double seconds) {
    loop_.RunFrame(seconds);
    const float before = scale.Scale();
    // Logs changes made by an update; one made directly through SetMinScale does not appear here.
    if (scale.Update(time_) != before) changes.push_back({time_.TimeSinceStart(), scale.Scale()});
  }
  double Now() const { return time_.TimeSinceStart(); }

  struct Change {
    double at;
    float scale;
  };
  AdaptiveRenderScale scale;
  std::vector<Change> changes;

 private:
  void FixedStep() override {}
  void Frame() override {}
  void AfterFrame() override {}

  Time time_;
  // Declared after the clock because it is built on it. The callbacks are empty, as the loop
  // serves here to move the clock.
  GameLoop loop_{time_, *this};
};

/// A GPU whose frame time grows with the pixels drawn: it holds 60 fps (vsync) up to `holds` and
/// is slower above it.
std::function<double(float)> FillBound(float holds) {
  // With holds at 0.7, scale 1.0 takes 1/0.49 of the budget, about 34 ms, and 0.7 or less takes
  // the full 16.7 ms. The lower bound mimics vsync: spare GPU power does not show in the frame
  // time, so the controller has to try a higher scale to find out.
  return [holds](float scale) { return std::max(kBudget, kBudget * (scale * scale) / (holds * holds)); };
}

TEST(AdaptiveRenderScaleTest, StepsDownAsFarAsTheFramesNeedAndNeverBelowTheFloor) {
  struct Case {
    const char* machine;
    double frameSeconds;
    float expectedAfterTwoSeconds;
  };
  const RenderScaleSettings settings;
  // Frames 8 percent over budget, 18 ms, count as jitter and must not cost resolution. At 0.34 s a
  // frame, two seconds hold only about six frames, so the floor must be reached from very few
  // samples.
  for (const Case& c : {Case{"holds 60 fps", kBudget, 1.0f},
                        Case{"jitters around 60 fps", kBudget * 1.08, 1.0f},
                        Case{"runs at 20 fps", 0.05, settings.minScale},
                        Case{"runs at 3 fps", 0.34, settings.minScale}}) {
    SCOPED_TRACE(c.machine);
    ScriptedFrames frames(settings);
    frames.Play(2.0, [&](float) { return c.frameSeconds; });
    EXPECT_FLOAT_EQ(frames.scale.Scale(), c.expectedAfterTwoSeconds);
    for (const auto& change : frames.changes) EXPECT_GE(change.scale, settings.minScale);
  }
}

TEST(AdaptiveRenderScaleTest, ASlowMachineReachesTheFloorWithinAFewWindows) {
  ScriptedFrames frames;
  frames.Play(10.0, [](float) { return 0.05; });
  ASSERT_FALSE(frames.changes.empty());
  // The last change is the arrival at the floor; the remaining eight seconds of slow frames must
  // add none.
  EXPECT_LE(frames.changes.back().at, 2.0) << "three times the budget is several steps at once";
  EXPECT_FLOAT_EQ(frames.scale.Scale(), RenderScaleSettings{}.minScale);
}

TEST(AdaptiveRenderScaleTest, SettlesOnTheHighestScaleThatHoldsTheTargetAndTriesAboveItEverLessOften) {
  ScriptedFrames frames;
  const float holds = 0.7f;
  frames.Play(120.0, FillBound(holds));
  const float settled = frames.scale.Scale();
  EXPECT_LE(settled, holds);
  EXPECT_GT(settled, holds * RenderScaleSettings{}.stepFactor) << "no lower than one step under what holds";

  // Every try above the settled scale is undone, each after a longer wait than the one before.
  std::vector<double> tries;
  for (size_t i = 1; i < frames.changes.size(); ++i) {
    // Raises that end at or below what the machine holds are ordinary climbing and are not counted
    // as tries.
    if (frames.changes[i].scale > frames.changes[i - 1].scale && frames.changes[i].scale > holds) {
      tries.push_back(frames.changes[i].at);
    }
  }
  ASSERT_GE(tries.size(), 3u);
  EXPECT_LE(tries.size(), 7u) << "tries spaced 2, 4, 8, 16, 32, 32 ... s apart";
  // Comparing two gaps takes three tries, hence the check above. The 0.6 s of slack lets gaps
  // differ a little once the wait has stopped growing at 32 s.
  for (size_t i = 2; i < tries.size(); ++i) EXPECT_GE(tries[i] - tries[i - 1], tries[i - 1] - tries[i - 2] - 0.6);
}

TEST(AdaptiveRenderScaleTest, ClimbsBackOneStepAtATimeOnceTheLoadIsGone) {
  ScriptedFrames frames;
  frames.Play(3.0, [](float) { return 0.05; });
  // Changes from this index on belong to the recovery.
  const size_t down = frames.changes.size();
  frames.Play(60.0, [](float) { return kBudget; });
  EXPECT_FLOAT_EQ(frames.scale.Scale(), 1.0f);
  const float step = RenderScaleSettings{}.stepFactor;
  for (size_t i = down; i < frames.changes.size(); ++i) {
    const float previous = i > 0 ? frames.changes[i - 1].scale : 1.0f;
    // A raise divides by the step factor, which is below 1. This is an upper limit, since a raise
    // that meets full scale may be shorter than a step.
    EXPECT_LE(frames.changes[i].scale, previous / step + 1e-4f) << "at " << frames.changes[i].at << " s";
    // The first raise is left out because the change before it was a step down, not another raise.
    if (i > down) {
      EXPECT_GE(frames.changes[i].at - frames.changes[i - 1].at, RenderScaleSettings{}.raiseAfterSeconds);
    }
  }
}

TEST(AdaptiveRenderScaleTest, AHeldGameNeitherCountsAsSlowNorAsHoldingTheTarget) {
  ScriptedFrames frames;
  frames.Play(3.0, [](float) { return 0.05; });
  const float lowered = frames.scale.Scale();
  // Frames of zero length go in directly, as Play would wait for a clock that does not move. Taken
  // as fast frames, 10000 of them would lift the scale off the floor.
  for (int i = 0; i < 10000; ++i) frames.Frame(0.0);
  EXPECT_FLOAT_EQ(frames.scale.Scale(), lowered);
}

TEST(AdaptiveRenderScaleTest, ARaisedFloorLiftsTheScaleAndALowerOneLetsItGoFurther) {
  ScriptedFrames frames;
  frames.Play(3.0, [](float) { return 0.05; });
  frames.scale.SetMinScale(0.8f);
  // The raised floor acts at once, before another frame has run.
  EXPECT_FLOAT_EQ(frames.scale.Scale(), 0.8f);
  frames.scale.SetMinScale(0.3f);
  frames.Play(3.0, [](float) { return 0.05; });
  EXPECT_FLOAT_EQ(frames.scale.Scale(), 0.3f);
}

}  // namespace
}  // namespace gv::test
