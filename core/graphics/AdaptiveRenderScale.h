#pragma once

namespace gv {

class Time;

/// What tunes the adaptive render scale; plain data with one default each.
struct RenderScaleSettings {
  float minScale = 0.5f;     ///< the readable floor: least share of the screen's resolution per axis (0.25 ... 1)
  float stepFactor = 0.87f;  ///< one step down multiplies the scale by this: about a quarter fewer pixels
  float slowBudgets = 1.2f;  ///< a window whose mean frame is longer than this many frame budgets is slow
  float holdBudgets = 1.1f;  ///< a window whose mean frame is at most this many budgets holds the target
  float windowSeconds = 0.5f;        ///< frames are judged in windows of this much game-clock time
  float raiseAfterSeconds = 2.0f;    ///< holding the target this long tries one step up
  float maxRaiseAfterSeconds = 32.0f;  ///< each failed try doubles the wait, up to this
  int maxStepsDown = 3;              ///< most steps one slow window goes down
};

/// Picks the resolution the 3D scene is drawn at so frames keep to the target frame rate: steps the
/// scale down when frames run long, and back up one step at a time after the target has been held
/// for a while. A step up that makes frames slow again is undone at once and the next try waits
/// twice as long, so the scale settles instead of swinging between two steps. Reads the frame
/// time and the target rate from the game's clock once per frame; pure arithmetic otherwise.
class AdaptiveRenderScale {
 public:
  explicit AdaptiveRenderScale(const RenderScaleSettings& settings = {});

  /// Takes the frame just run (Time::FrameTime(): seconds since the previous frame; frames of no
  /// time, a held game, are skipped) and returns the scale to draw it and the next ones at.
  float Update(const Time& time);
  float Scale() const;
  /// Steps below full resolution (0: full).
  int Level() const { return level_; }
  /// The floor, as settings may change it when the screen does (clamped to 0.25 ... 1).
  void SetMinScale(float minScale);

 private:
  void JudgeWindow(float meanBudgets);
  void StepDown(int steps);

  RenderScaleSettings settings_;
  int maxLevel_ = 0;
  int level_ = 0;
  float windowSeconds_ = 0.0f;
  int windowFrames_ = 0;
  float heldSeconds_ = 0.0f;  ///< game-clock time the target has been held at this level
  float raiseAfter_ = 0.0f;   ///< current wait before the next step up
  bool trying_ = false;       ///< the last change was a step up not yet judged
};

}  // namespace gv
