#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// How much a development log line matters.
enum class LogSeverity {
  Error = 0,    ///< something is wrong and someone has to fix it: faulty content, a broken save, a missing part
  Warning = 1,  ///< the game copes, but not as it would like: a fallback the platform forced, a repaired save
  Trace = 2,    ///< the chatter of normal play ("Grab", "Load"): nothing is wrong
};

/// One line of the development log.
struct LogLine {
  LogSeverity severity = LogSeverity::Trace;
  std::string text;
};

/// The development log: a ring buffer of recent lines, optionally echoed to stderr with their
/// severity. Lines have no effect the player can see.
///
/// Error and warning texts read "<where>: <what>": for content, where is the file and what starts
/// with the field path ("tuning/player.json", "maxSpeed: expected a number"); otherwise where
/// names what failed and what says why ("prefs grindvale.db", "cannot open the store: ...").
class DevLog {
 public:
  static void Error(std::string_view where, std::string_view what);
  static void Warning(std::string_view where, std::string_view what);
  /// A fixed text that names its own fault (the game's own wording, kept as it is).
  static void Error(std::string_view line);
  static void Trace(std::string_view line);

  /// The "development pause" of a debugging session: does nothing in the game.
  static void DevelopmentPause() {}

  static void SetEcho(bool echoToStderr);
  static void SetCapacity(size_t lines);
  static std::vector<LogLine> Entries();
  /// The texts of the lines kept, oldest first, whatever their severity.
  static std::vector<std::string> Lines();
  /// True when some line kept contains the text.
  static bool Contains(std::string_view text);
  /// True when some error line kept contains the text.
  static bool HasError(std::string_view text);
  static size_t Count();
  /// Error lines written since the program started; Clear does not reset it, so a watcher can
  /// tell how many were written while it looked.
  static uint64_t ErrorsWritten();
  static void Clear();

  /// "error", "warning" or "trace", as the echo shows it.
  static std::string_view SeverityName(LogSeverity severity);
};

}  // namespace gv
