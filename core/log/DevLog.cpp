/*
 * Keeps recent log lines in one process-wide LogState reached through State. The methods that log
 * a line all end in Write, which counts errors, echoes if asked and then drops the oldest lines
 * beyond the capacity. Searches and copies therefore see only what is still kept, while the error
 * count also covers lines already dropped.
 */
#include "core/log/DevLog.h"

#include <cstdio>
#include <deque>

namespace gv {
namespace {

struct LogState {
  std::deque<LogLine> lines;
  size_t capacity = 4096;
  bool echo = false;
  uint64_t errorsWritten = 0;
};

// Built on the first call, so logging also works from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

void Write(LogSeverity severity, std::string text) {
  LogState& s = State();
  if (severity == LogSeverity::Error) ++s.errorsWritten;
  if (s.echo) {
    const std::string_view name = DevLog::SeverityName(severity);
    // The precision argument bounds the name, as a string_view need not end in a null character.
    // Printing comes first because text is moved into the buffer below.
    std::fprintf(stderr, "[dev %.*s] %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
  }
  s.lines.push_back({severity, std::move(text)});
  while (s.lines.size() > s.capacity) s.lines.pop_front();
}

std::string Joined(std::string_view where, std::string_view what) {
  std::string line;
  // The extra 2 is for the colon and the space.
  line.reserve(where.size() + what.size() + 2);
  line.append(where).append(": ").append(what);
  return line;
}

}  // namespace

void DevLog::Error(std::string_view where, std::string_view what) { Write(LogSeverity::Error, Joined(where, what)); }
void DevLog::Warning(std::string_view where, std::string_view what) {
  Write(LogSeverity::Warning, Joined(where, what));
}
void DevLog::Error(std::string_view line) { Write(LogSeverity::Error, std::string(line)); }
void DevLog::Trace(std::string_view line) { Write(LogSeverity::Trace, std::string(line)); }

void DevLog::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

void DevLog::SetCapacity(size_t lines) {
  LogState& s = State();
  // A capacity of 0 becomes 1, so the newest line is still kept.
  s.capacity = lines == 0 ? 1 : lines;
  while (s.lines.size() > s.capacity) s.lines.pop_front();
}

// Iterators do not convert to LogLine, so the braces pick the range constructor, which copies the
// lines oldest first.
std::vector<LogLine> DevLog::Entries() { return {State().lines.begin(), State().lines.end()}; }

std::vector<std::string> DevLog::Lines() {
  std::vector<std::string> texts;
  texts.reserve(State().lines.size());
  for (const LogLine& line : State().lines) texts.push_back(line.text);
  return texts;
}

bool DevLog::Contains(std::string_view text) {
  for (const LogLine& line : State().lines) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool DevLog::HasError(std::string_view text) {
  for (const LogLine& line : State().lines) {
    if (line.severity == LogSeverity::Error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

size_t DevLog::Count() { return State().lines.size(); }
uint64_t DevLog::ErrorsWritten() { return State().errorsWritten; }
void DevLog::Clear() { State().lines.clear(); }

std::string_view DevLog::SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Error:
      return "error";
    case LogSeverity::Warning:
      return "warning";
    case LogSeverity::Trace:
      break;
  }
  return "trace";
}

}  // namespace gv
