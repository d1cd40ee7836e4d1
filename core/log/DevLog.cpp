#include "core/log/DevLog.h"

#include <cstdio>

namespace gv {
namespace {

struct LogState {
  std::deque<std::string> lines;
  size_t capacity = 4096;
  bool echo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void DevLog::Write(std::string_view line) {
  LogState& s = State();
  s.lines.emplace_back(line);
  while (s.lines.size() > s.capacity) s.lines.pop_front();
  if (s.echo) std::fprintf(stderr, "[dev] %.*s\n", static_cast<int>(line.size()), line.data());
}

void DevLog::Error(std::string_view where, std::string_view what) {
  std::string line;
  line.reserve(where.size() + what.size() + 2);
  line.append(where).append(": ").append(what);
  Write(line);
}

void DevLog::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

void DevLog::SetCapacity(size_t lines) {
  LogState& s = State();
  s.capacity = lines == 0 ? 1 : lines;
  while (s.lines.size() > s.capacity) s.lines.pop_front();
}

std::vector<std::string> DevLog::Lines() { return {State().lines.begin(), State().lines.end()}; }

bool DevLog::Contains(std::string_view text) {
  for (const auto& line : State().lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

size_t DevLog::Count() { return State().lines.size(); }
void DevLog::Clear() { State().lines.clear(); }

}  // namespace gv
