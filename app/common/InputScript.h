#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/RunCalls.h"
#include "core/input/Input.h"

namespace gv {

class Engine;
class GameplayController;
class MenuAutoplay;
class MenuController;
class Node;

/// Where a script's entries go; what a front end lacks is null.
struct ScriptTargets {
  Input& input;
  GameplayController* run = nullptr;     ///< run-controller calls
  const MenuController* menus = nullptr; ///< taps
  MenuAutoplay* autoplay = nullptr;      ///< the bot handed the controls or taken off them
};

/// Timed inputs for a game played without a player (the simulator, the window, its screenshots),
/// read from text with one JSON object per line, each with its time "t" in game seconds from the
/// start and exactly one of:
///   {"t": 1.5, "pointer": "down", "x": 540, "y": 400}     pointer down / move / up at pixels
///   {"t": 1.5, "tap": "Root/NavigationRoot/RunTab/SafeArea/Play Button"}
///                                                          a tap (down and up in one frame) on the
///                                                          middle of a node of the menus, by its
///                                                          path from the menu root's node
///   {"t": 1.5, "button": "Gamepad-Button-A", "down": true} a named button pressed or released
///   {"t": 1.5, "axis": "Gamepad-X", "value": -0.5}         a named axis moved
///   {"t": 2.0, "call": "UpdateHorizontalInputNormalized", "value": -0.5}
///                                                          a run-controller operation by its name
///   {"t": 9.0, "autoplay": true}                           the autoplay bot takes over the riding
///   {"t": 9.5, "text": "GV1-ABCDE"}                        text typed (or pasted) at once
///                                                          of runs (false: hands it back)
/// Pointer, tap, button and axis lines reach the game as a player's input does, through the input
/// state; calls go straight to the run controller. Blank lines are allowed. Anything else
/// malformed is an error that names the line.
class InputScript {
 public:
  struct Entry {
    double time = 0.0;
    int line = 0;
    std::optional<InputEvent> input;  ///< pushed into the input state
    std::string tapPath;              ///< or a tap on this node of the menus
    std::optional<bool> autoplay;     ///< or the bot on or off
    const RunCall* call = nullptr;    ///< or invoked on the run controller
    CallValue value;
  };

  /// Reads a script; on a fault returns nothing and sets error to "<name>:<line>: <what>".
  static std::optional<InputScript> Parse(std::string_view text, const std::string& name, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  /// Applies, in time order, every entry due at or before `now` that was not applied yet. An
  /// entry whose target is missing, or a tap on a node that is not on screen, stops there:
  /// returns false with error naming the line.
  bool ApplyDue(double now, const ScriptTargets& targets, std::string& error);
  const std::vector<Entry>& Entries() const { return entries_; }
  /// The first run-controller call, or nullptr when the script has none.
  const Entry* FirstCall() const;
  /// Whether a line hands the riding to the autoplay bot.
  bool UsesAutoplay() const;

  /// The pixel (origin lower left) at the middle of a node's rectangle as last laid out, or
  /// nothing when the node has no rectangle or is not drawn on an interface surface.
  static std::optional<Vec2> PixelOf(const Node& node);

 private:
  bool Apply(const Entry& entry, const ScriptTargets& targets, std::string& error) const;
  bool Tap(const Entry& entry, Input& input, const MenuController* menus, std::string& error) const;
  std::string Where(const Entry& entry) const;

  std::string name_;
  std::vector<Entry> entries_;  ///< in time order (file order among equal times)
  size_t next_ = 0;
};

/// One frame of exactly one fixed step of the game played through its screens, as the window's
/// screenshots and the simulator's --ui play it: the script's entries due by the frame's start go
/// in first (taps to the shared menu root, autoplay lines to the engine's MenuAutoplay; no
/// run-controller calls). `script` may be null. False, with error set, when a due entry could not
/// be played; the frame is not run then.
bool PlayScriptedFrame(Engine& engine, InputScript* script, std::string& error);

}  // namespace gv
