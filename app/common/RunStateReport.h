#pragma once

#include <nlohmann/json.hpp>

namespace gv {

class RunCounter;

/// The main run as tools and tests read it (the web page's state hook, the simulator's and the
/// screenshot's summaries):
///   {"started": runs started, "ended": runs ended, "endedRuns": [{"score", "coins", "distance",
///    "quit": reset while on rather than over}, ...], "on": a run is on, and once the runs are set
///    up "running": bool, "lost": bool, "paused": bool, "over": the revive offer ran out,
///    "score": n, "combo": {"points": n, "tricks": n}, "coins": n, "powerups": {name: seconds left
///    of each one running: "coinMagnet", "energyBoost", "superJump", "scoreMultiplier", "shield"},
///    "distance": units,
///    "position": [x, y, z], "grounded": bool, "verticalSpeed": units/s,
///    "skater": {"character": the skater model loaded, "paint": {slot: "#RRGGBB" it shows},
///               "board": the board model loaded}}
///   An ended run also has "longestPowerups": {name: the most seconds left seen of each one}.
nlohmann::ordered_json RunStateJson(const RunCounter& runs);

}  // namespace gv
