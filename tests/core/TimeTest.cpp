/*
 * Checks that a game loop turns uneven frame times into whole fixed steps. The GameLoop advances a
 * Time and calls back into CountingLoop, which tallies the calls so that the tests can compare
 * steps with frames. The last test reads the same kind of counters through a whole Engine instead.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/time/Time.h"

namespace gv {
namespace {

class CountingLoop final : public LoopCallbacks {
 public:
  explicit CountingLoop(Time& time) : time_(time) {}
  void FixedStep() override {
    ++fixed;
    // Read inside the step, because the test wants the delta the clock reports while a fixed step
    // runs.
    seenDelta = time_.DeltaTime();
  }
  void Frame() override { ++frames; }
  void AfterFrame() override { ++after; }
  int fixed = 0, frames = 0, after = 0;
  float seenDelta = 0;

 private:
  Time& time_;
};

TEST(TimeTest, ExactSixtiethFramesGiveOneStepEachForever) {
  Time time;
  CountingLoop counts(time);
  GameLoop loop(time, counts);
  for (int i = 0; i < 36000; ++i) loop.RunFrameNanoseconds(loop.FixedStepNanoseconds());
  EXPECT_EQ(counts.fixed, 36000);
  EXPECT_EQ(counts.frames, 36000);
  EXPECT_EQ(counts.after, 36000);
  EXPECT_FLOAT_EQ(counts.seenDelta, 1.0f / 60.0f);
}

TEST(TimeTest, AccumulatorCarriesRemaindersAndCapsCatchUp) {
  Time time;
  CountingLoop counts(time);
  GameLoop loop(time, counts);
  EXPECT_EQ(loop.RunFrame(0.010), 0);  // not yet a whole step
  EXPECT_EQ(loop.RunFrame(0.010), 1);  // 20 ms: one step, 3.3 ms carried
  // The 3.3 ms carried plus 31 ms make 34.3 ms: two steps of 16.7 ms, with 1 ms left over.
  EXPECT_EQ(loop.RunFrame(0.031), 2);
  loop.SetMaxCatchUpSteps(4);
  EXPECT_EQ(loop.RunFrame(5.0), 4);  // a long stall runs at most the cap
  EXPECT_EQ(loop.RunFrame(0.0), 0);  // and the backlog is dropped
  EXPECT_FLOAT_EQ(time.FrameTime(), 0.0f);
  EXPECT_FALSE(time.InFixedStep());
}

TEST(TimeTest, EngineRunsTenSecondsAsSixHundredSteps) {
  Engine engine;
  engine.RunFixedFrames(10.0);
  EXPECT_EQ(engine.GetTime().FixedStepCount(), 600);
  EXPECT_EQ(engine.GetTime().FrameCount(), 600);
  EXPECT_NEAR(engine.GetTime().TimeSinceStart(), 10.0, 1e-5);
}

}  // namespace
}  // namespace gv
