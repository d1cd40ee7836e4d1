#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/RunCalls.h"
#include "core/input/Input.h"

namespace gv {
class GameplayController;
}

namespace gv::sim {

/// Timed inputs for a simulated run, read from text with one JSON object per line, each with its
/// time "t" in simulated seconds from the start and exactly one of:
///   {"t": 1.5, "pointer": "down", "x": 540, "y": 400}     pointer down / move / up at pixels
///   {"t": 1.5, "button": "Gamepad-Button-A", "down": true} a named button pressed or released
///   {"t": 1.5, "axis": "Gamepad-X", "value": -0.5}         a named axis moved
///   {"t": 2.0, "call": "UpdateHorizontalInputNormalized", "value": -0.5}
///                                                          a run-controller operation by its name
/// Blank lines are allowed. Anything else malformed is an error that names the line.
class SimScript {
 public:
  struct Entry {
    double time = 0.0;
    int line = 0;
    std::optional<InputEvent> input;  ///< pushed into the input state
    const RunCall* call = nullptr;    ///< or invoked on the run controller
    CallValue value;
  };

  /// Reads a script; on a fault returns nothing and sets error to "<name>:<line>: <what>".
  static std::optional<SimScript> Parse(std::string_view text, const std::string& name, std::string& error);
  static std::optional<SimScript> Load(const std::string& path, std::string& error);

  /// Applies, in time order, every entry due at or before `now` that was not applied yet.
  void ApplyDue(double now, Input& input, GameplayController& run);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;  ///< in time order (file order among equal times)
  size_t next_ = 0;
};

}  // namespace gv::sim
