#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The development log: a ring buffer of recent lines, optionally echoed to stderr. Lines have no
/// effect the player can see. Faulty content and failed lookups are reported here.
class DevLog {
 public:
  static void Write(std::string_view line);
  /// Writes "<where>: <what>", the form used for content errors (file and field).
  static void Error(std::string_view where, std::string_view what);

  /// The "development pause" of a debugging session: does nothing in the game.
  static void DevelopmentPause() {}

  static void SetEcho(bool echoToStderr);
  static void SetCapacity(size_t lines);
  static std::vector<std::string> Lines();
  /// True when some line contains the text.
  static bool Contains(std::string_view text);
  static size_t Count();
  static void Clear();
};

}  // namespace gv
