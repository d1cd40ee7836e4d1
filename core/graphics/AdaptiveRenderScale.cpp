/*
 * Averages frame times over a window, expresses the mean in frame budgets and turns it into a
 * level; the scale is the step factor raised to that level, never below the floor. Update feeds
 * JudgeWindow, which goes down through StepDown or up one level at a time. SetMinScale sets the
 * deepest level, which StepDown respects.
 */
#include "core/graphics/AdaptiveRenderScale.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"

namespace gv {

namespace {
constexpr float kLowestFloor = 0.25f;
}  // namespace

AdaptiveRenderScale::AdaptiveRenderScale(const RenderScaleSettings& settings) : settings_(settings) {
  // Clamped before SetMinScale divides by this factor's logarithm, which is zero at a factor of 1.
  settings_.stepFactor = std::clamp(settings_.stepFactor, 0.5f, 0.95f);
  settings_.maxStepsDown = std::max(settings_.maxStepsDown, 1);
  raiseAfter_ = settings_.raiseAfterSeconds;
  SetMinScale(settings_.minScale);
}

// With a floor of 0.5 and a factor of 0.87 the logarithms give 4.98, so there are five levels;
// 0.87 to the fifth is 0.498, which Scale() lifts to 0.5. The 1e-4 keeps rounding from adding a
// level.
void AdaptiveRenderScale::SetMinScale(float minScale) {
  settings_.minScale = std::clamp(minScale, kLowestFloor, 1.0f);
  // The last step lands on the floor exactly.
  maxLevel_ = static_cast<int>(std::ceil(std::log(settings_.minScale) / std::log(settings_.stepFactor) - 1e-4f));
  level_ = std::min(level_, maxLevel_);
}

float AdaptiveRenderScale::Scale() const {
  return std::max(settings_.minScale, std::pow(settings_.stepFactor, static_cast<float>(level_)));
}

float AdaptiveRenderScale::Update(const Time& time) {
  const float frame = time.FrameTime();
  if (frame <= 0.0f) return Scale();
  windowSeconds_ += frame;
  ++windowFrames_;
  if (windowSeconds_ < settings_.windowSeconds) return Scale();
  const float budget = 1.0f / static_cast<float>(std::max(time.TargetFrameRate(), 1));
  const float meanBudgets = windowSeconds_ / static_cast<float>(windowFrames_) / budget;
  JudgeWindow(meanBudgets);
  windowSeconds_ = 0.0f;
  windowFrames_ = 0;
  return Scale();
}

void AdaptiveRenderScale::JudgeWindow(float meanBudgets) {
  const float window = windowSeconds_;
  if (meanBudgets <= settings_.holdBudgets) {
    if (trying_) raiseAfter_ = settings_.raiseAfterSeconds;  // the step up held
    trying_ = false;
    heldSeconds_ += window;
    if (heldSeconds_ >= raiseAfter_ && level_ > 0) {
      --level_;
      trying_ = true;
      heldSeconds_ = 0.0f;
    }
    return;
  }
  heldSeconds_ = 0.0f;
  // A window above holdBudgets ends the try, even if it is below slowBudgets.
  if (trying_) {
    // The step up cost the target: back to where frames held it, and wait longer next time.
    raiseAfter_ = std::min(raiseAfter_ * 2.0f, settings_.maxRaiseAfterSeconds);
    trying_ = false;
    StepDown(1);
    return;
  }
  if (meanBudgets <= settings_.slowBudgets) return;
  // Frame time follows the pixels drawn, and one step takes away stepFactor² of them.
  const float stepsNeeded = std::log(meanBudgets) / -std::log(settings_.stepFactor * settings_.stepFactor);
  // A mean of 1.5 budgets at factor 0.87 gives 0.405 / 0.279 = 1.46, so two steps.
  StepDown(std::clamp(static_cast<int>(std::ceil(stepsNeeded)), 1, settings_.maxStepsDown));
}

void AdaptiveRenderScale::StepDown(int steps) { level_ = std::min(level_ + steps, maxLevel_); }

}  // namespace gv
