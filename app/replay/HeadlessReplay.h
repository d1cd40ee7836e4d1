#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace gv {

namespace sim {
class RunTrace;
}

/// Plays a run recording again without a window, as grindvale-sim --replay does, and gives what
/// grindvale-sim --run printed for the recorded ride:
///   {"seed", "simulatedSeconds", "frames", "fixedSteps", "wallSeconds", "summary": {"score", ...}}
/// Equal inputs give an equal result byte for byte (wallSeconds aside), so a score can be checked
/// by replaying its recording. Each call builds a fresh game in memory: nothing is saved, nothing
/// is shared between calls, and bytes that are not a sound recording, or a recording longer than
/// kLongestSeconds of game time, are refused (nothing, with the reason in `error`) before anything
/// is built.
class HeadlessReplay {
 public:
  /// Longer rides are refused rather than played: far beyond any real run, and a forged
  /// recording of an endless ride must not keep a checker busy for hours.
  static constexpr double kLongestSeconds = 2.0 * 60.0 * 60.0;

  static std::optional<nlohmann::ordered_json> Play(std::span<const uint8_t> recording, std::string& error,
                                                    sim::RunTrace* trace = nullptr);
  /// The score of the replayed ride, or nothing (with the reason) for a refused recording.
  static std::optional<int64_t> Score(std::span<const uint8_t> recording, std::string& error);
};

}  // namespace gv
