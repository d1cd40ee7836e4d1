/*
 * Gives the course one place to ask about its run, whether or not a run exists. Shared() looks up
 * the installed context on every call and falls back to a standing one.
 */
#include "course/RunContext.h"

#include "core/engine/SharedSlot.h"

namespace gv {

namespace {
class StandingRunContext final : public RunContext {
 public:
  bool IsPaused() const override { return false; }
  float GameTimeScale() const override { return 1.0f; }
  // Returned by reference, so a mark written here stays for the next reader.
  float& LastPowerupZ() override { return lastPowerupZ_; }
  float& LastDailyChallengeZ() override { return lastDailyChallengeZ_; }
  CourseSkater* MainSkater() override { return nullptr; }
  Node* CameraPivot() override { return nullptr; }
  DailyChallengeItemType CurrentDailyItemType() const override { return DailyChallengeItemType::Food0; }

 private:
  float lastPowerupZ_ = 0.0f;
  float lastDailyChallengeZ_ = 0.0f;
};
}  // namespace

RunContext& RunContext::Shared() {
  if (RunContext* installed = SharedSlot<RunContext>::Get()) return *installed;
  // Built on first need and then kept, so its marks outlast later installs.
  static StandingRunContext standing;
  return standing;
}

void RunContext::Install(RunContext* context) { SharedSlot<RunContext>::Install(context); }
void RunContext::Uninstall(RunContext* context) { SharedSlot<RunContext>::Uninstall(context); }

}  // namespace gv
