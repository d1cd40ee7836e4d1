/*
 * Advances the game clock and decides how many fixed steps each frame runs. RunFrame converts
 * seconds to nanoseconds and hands over to RunFrameNanoseconds, which fills the accumulator,
 * drains it in fixed steps and then makes the frame calls. RunFrameAsRecorded takes the step count
 * from its caller instead. Both write the Time object they were given, which need not be the one
 * installed as shared.
 */
#include "core/time/Time.h"

#include <cassert>
#include <cmath>

namespace gv {

namespace {
Time* gSharedTime = nullptr;
}

Time& Time::Shared() {
  assert(gSharedTime != nullptr && "Time::Install must run first");
  return *gSharedTime;
}
void Time::Install(Time* time) { gSharedTime = time; }

void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) fixedDeltaTime_ = seconds;
}

int64_t GameLoop::FixedStepNanoseconds() const {
  return static_cast<int64_t>(std::llround(static_cast<double>(time_.fixedDeltaTime_) * 1e9));
}

int GameLoop::RunFrame(double frameSeconds) {
  // The negated comparison also turns NaN into 0, which a plain "< 0" test would let through to
  // the rounding.
  if (!(frameSeconds > 0.0)) frameSeconds = 0.0;
  return RunFrameNanoseconds(static_cast<int64_t>(std::llround(frameSeconds * 1e9)));
}

int GameLoop::RunFrameNanoseconds(int64_t frameNanoseconds) {
  if (frameNanoseconds < 0) frameNanoseconds = 0;
  const int64_t step = FixedStepNanoseconds();
  accumulator_ += frameNanoseconds;
  time_.elapsedNanoseconds_ += frameNanoseconds;
  SetFrameTime(frameNanoseconds);

  int steps = 0;
  while (accumulator_ >= step && steps < maxCatchUpSteps_) {
    accumulator_ -= step;
    RunFixedStep();
    ++steps;
  }
  // Reached with a whole step left only at the catch-up limit. With a step of 10, a limit of 8 and
  // 95 accumulated, 15 remains and becomes 5.
  if (accumulator_ >= step) accumulator_ %= step;

  callbacks_.Frame();
  callbacks_.AfterFrame();
  ++time_.frameCount_;
  return steps;
}

void GameLoop::RunFrameAsRecorded(int64_t frameNanoseconds, int fixedSteps, bool withFrame) {
  if (withFrame) {
    if (frameNanoseconds < 0) frameNanoseconds = 0;
    time_.elapsedNanoseconds_ += frameNanoseconds;
    SetFrameTime(frameNanoseconds);
  }
  for (int i = 0; i < fixedSteps; ++i) RunFixedStep();
  if (!withFrame) return;
  callbacks_.Frame();
  callbacks_.AfterFrame();
  ++time_.frameCount_;
}

void GameLoop::SetFrameTime(int64_t frameNanoseconds) {
  time_.frameNanoseconds_ = frameNanoseconds;
  time_.frameTime_ = static_cast<float>(static_cast<double>(frameNanoseconds) * 1e-9);
}

void GameLoop::RunFixedStep() {
  time_.inFixedStep_ = true;
  callbacks_.FixedStep();
  time_.inFixedStep_ = false;
  ++time_.fixedStepCount_;
}

}  // namespace gv
