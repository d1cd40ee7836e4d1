#include "app/native/StartupTimeline.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace gv::native {

namespace {

/// How long before now the process started, from /proc/self/stat's start time (clock ticks since
/// boot); 0 when it cannot be read.
double ProcessAgeMs() {
  std::ifstream file("/proc/self/stat");
  std::string stat;
  std::getline(file, stat);
  // The command name in parentheses may hold spaces: count fields from its closing parenthesis.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // After the name, the start time is the 20th field (the 22nd of the whole line).
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  const double ticks = std::strtod(field.c_str(), nullptr);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
  const double startMs = ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return ticks > 0 && nowMs > startMs ? nowMs - startMs : 0;
}

}  // namespace

StartupTimeline::StartupTimeline() : mainEntered_(std::chrono::steady_clock::now()), mainEnteredMs_(ProcessAgeMs()) {}

double StartupTimeline::Now() const {
  const std::chrono::duration<double, std::milli> sinceMain = std::chrono::steady_clock::now() - mainEntered_;
  return mainEnteredMs_ + sinceMain.count();
}

void StartupTimeline::Add(std::string step, double ms) { steps_.emplace_back(std::move(step), ms); }

double StartupTimeline::Mark(std::string step) {
  const double ms = Now();
  Add(std::move(step), ms);
  return ms;
}

nlohmann::ordered_json StartupTimeline::Json() const {
  nlohmann::ordered_json out;
  out["main"] = mainEnteredMs_;
  for (const auto& [step, ms] : steps_) out[step] = ms;
  return out;
}

}  // namespace gv::native
