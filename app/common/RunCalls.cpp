/*
 * Maps operation names to calls on the run controller through a constant table, each row pairing a
 * name with the kind of argument it takes and a function that makes the call. FindRunCall returns
 * a pointer into that table, which lasts as long as the program, so a caller may keep it.
 */
#include "app/common/RunCalls.h"

#include <array>

#include "run/control/GameplayController.h"

namespace gv {

namespace {

using GC = GameplayController;
using V = const CallValue&;

// A row's kind and its function must agree: the function reads just the field that the kind names,
// and a mismatch would still compile but pass on whatever the other field holds, 0 or false by
// default. The direction is cast as it stands, so its numbering has to match
// Player::TrickDirection. The array's length is deduced from the rows.
constexpr std::array kCalls{
    RunCall{"StartGame", CallArgument::None, [](GC& r, V) { r.StartGame(); }},
    RunCall{"PauseGame", CallArgument::None, [](GC& r, V) { r.PauseGame(); }},
    RunCall{"ResumeGame", CallArgument::None, [](GC& r, V) { r.ResumeGame(); }},
    RunCall{"ReviveGame", CallArgument::None, [](GC& r, V) { r.ReviveGame(); }},
    RunCall{"ResetGame", CallArgument::None, [](GC& r, V) { r.ResetGame(); }},
    RunCall{"RestartGame", CallArgument::None, [](GC& r, V) { r.RestartGame(); }},
    RunCall{"EnableHeadstart", CallArgument::Flag, [](GC& r, V v) { r.EnableHeadstart(v.flag); }},
    RunCall{"EnableScoreBooster", CallArgument::Flag, [](GC& r, V v) { r.EnableScoreBooster(v.flag); }},
    RunCall{"EnableSnapshot", CallArgument::None, [](GC& r, V) { r.EnableSnapshot(); }},
    RunCall{"DisableSnapshot", CallArgument::None, [](GC& r, V) { r.DisableSnapshot(); }},
    RunCall{"UpdateHorizontalInputNormalized", CallArgument::Number,
            [](GC& r, V v) { r.UpdateHorizontalInputNormalized(v.number); }},
    RunCall{"UpdateHorizontalInput", CallArgument::Number, [](GC& r, V v) { r.UpdateHorizontalInput(v.number); }},
    RunCall{"UpdateRailHorizontalInputNormalized", CallArgument::Number,
            [](GC& r, V v) { r.UpdateRailHorizontalInputNormalized(v.number); }},
    RunCall{"UpdateRailHorizontalInput", CallArgument::Number,
            [](GC& r, V v) { r.UpdateRailHorizontalInput(v.number); }},
    RunCall{"MovePlayerUp", CallArgument::None, [](GC& r, V) { r.MovePlayerUp(); }},
    RunCall{"MovePlayerDown", CallArgument::None, [](GC& r, V) { r.MovePlayerDown(); }},
    RunCall{"PerformManual", CallArgument::None, [](GC& r, V) { r.PerformManual(); }},
    RunCall{"PerformGrabTrick", CallArgument::Direction,
            [](GC& r, V v) { r.PerformGrabTrick(static_cast<Player::TrickDirection>(v.direction)); }},
    RunCall{"CancelGrab", CallArgument::None, [](GC& r, V) { r.CancelGrab(); }},
    RunCall{"Stumble", CallArgument::None, [](GC& r, V) { r.Stumble(); }},
    RunCall{"Land", CallArgument::None, [](GC& r, V) { r.Land(); }},
};

}  // namespace

// Names are compared exactly, case included, so "startgame" does not find "StartGame".
const RunCall* FindRunCall(std::string_view name) {
  for (const RunCall& call : kCalls) {
    if (call.name == name) return &call;
  }
  return nullptr;
}

}  // namespace gv
