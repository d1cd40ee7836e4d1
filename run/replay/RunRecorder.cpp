/*
 * Builds a recording from the controller's calls. Fixed steps pile up in a counter until a frame
 * claims them, and inputs are appended as they come. The saved state is captured once, at the
 * first start input after a course is laid.
 */
#include "run/replay/RunRecorder.h"

#include "core/time/Time.h"
#include "persistence/GameData.h"
#include "run/control/RunReport.h"
#include "run/replay/RunStartState.h"

namespace gv {

namespace {

// Three equal frames become one entry with count 3.
void AppendFrames(std::vector<RecordedFrames>& frames, const RecordedFrames& frame) {
  if (!frames.empty()) {
    RecordedFrames& last = frames.back();
    if (last.frameNanoseconds == frame.frameNanoseconds && last.fixedSteps == frame.fixedSteps &&
        last.withFrame == frame.withFrame) {
      ++last.count;
      return;
    }
  }
  frames.push_back(frame);
}

}  // namespace

void RunRecorder::CourseLaid(uint64_t seed) {
  // Must come before the resets below, as Closed reads the pending steps. A course that never
  // started leaves `previous_` untouched.
  if (started_) previous_ = Closed();
  current_ = RunRecording{};
  current_.seed = seed;
  started_ = false;
  pendingSteps_ = 0;
}

void RunRecorder::TickBegins(bool fixedStep) {
  if (fixedStep) {
    ++pendingSteps_;
    return;
  }
  // Two fixed steps and then a frame give one entry with 2 steps.
  AppendFrames(current_.frames, {Time::Shared().FrameNanoseconds(), pendingSteps_, true, 1});
  pendingSteps_ = 0;
}

void RunRecorder::InputTaken(uint32_t tick, const RunInput& input) {
  if (input.kind == RunInputKind::StartGame && !started_) {
    started_ = true;
    if (const GameData* data = GameData::Shared()) {
      current_.savedValues = RunStartState::Capture(*data);
      current_.foodStillCounting = RunStartState::FoodStillCounting(*data);
    }
    current_.dailyItemType = RunReport::Shared().CurrentDailyItemType();
  }
  current_.inputs.push_back({tick, input});
}

RunRecording RunRecorder::Closed() const {
  RunRecording closed = current_;
  // Added to the copy only, so recording can go on and the steps still join their frame.
  if (pendingSteps_ > 0) AppendFrames(closed.frames, {0, pendingSteps_, false, 1});
  return closed;
}

std::optional<RunRecording> RunRecorder::LastRun() const {
  if (started_) return Closed();
  return previous_;
}

}  // namespace gv
