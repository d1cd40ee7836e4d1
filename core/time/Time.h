#pragma once

#include <cstdint>

namespace gv {

/// The engine's clock as the game reads it. Inside a fixed step DeltaTime() is the fixed step
/// length; inside a frame it is the frame time (seconds since the previous frame).
class Time {
 public:
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : frameTime_; }
  float FrameTime() const { return frameTime_; }
  /// The frame time as the loop counted it, in whole nanoseconds.
  int64_t FrameNanoseconds() const { return frameNanoseconds_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  /// Sets the fixed step length (default 1/60 s). Values at or below zero are ignored.
  void SetFixedDeltaTime(float seconds);
  /// Seconds of game time since the engine started (advances with frames).
  double TimeSinceStart() const { return static_cast<double>(elapsedNanoseconds_) * 1e-9; }
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedStepCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  /// Frames per second the front end should aim for; the game sets 60 at start-up.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static Time& Shared();
  static void Install(Time* time);

 private:
  friend class GameLoop;
  float frameTime_ = 0.0f;
  int64_t frameNanoseconds_ = 0;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  int64_t elapsedNanoseconds_ = 0;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

/// What the loop drives each frame.
class LoopCallbacks {
 public:
  virtual ~LoopCallbacks() = default;
  virtual void FixedStep() = 0;
  virtual void Frame() = 0;
  virtual void AfterFrame() = 0;
};

/// The fixed-step accumulator: each frame adds the frame time, runs as many fixed steps as fit
/// (at most maxCatchUpSteps, dropping the rest so a long stall does not spiral), then the frame
/// and the after-frame call. Time is counted in whole nanoseconds so that a run of exact 1/60 s
/// frames gives exactly one fixed step each, for any length of run.
class GameLoop {
 public:
  GameLoop(Time& time, LoopCallbacks& callbacks) : time_(time), callbacks_(callbacks) {}

  /// Runs one frame of frameSeconds (negative values count as 0). Returns the fixed steps run.
  int RunFrame(double frameSeconds);
  int RunFrameNanoseconds(int64_t frameNanoseconds);
  /// Runs a frame as one was run before: exactly `fixedSteps` fixed steps, then, if `withFrame`,
  /// the frame of frameNanoseconds and the after-frame call. The accumulator is left alone, so
  /// the game's clock advances by the frame alone. Replays lay out their frames this way.
  void RunFrameAsRecorded(int64_t frameNanoseconds, int fixedSteps, bool withFrame);

  void SetMaxCatchUpSteps(int steps) { maxCatchUpSteps_ = steps < 1 ? 1 : steps; }
  int MaxCatchUpSteps() const { return maxCatchUpSteps_; }
  /// Length of one fixed step in nanoseconds, as the accumulator counts it.
  int64_t FixedStepNanoseconds() const;

 private:
  void SetFrameTime(int64_t frameNanoseconds);
  void RunFixedStep();

  Time& time_;
  LoopCallbacks& callbacks_;
  int64_t accumulator_ = 0;
  int maxCatchUpSteps_ = 8;
};

}  // namespace gv
