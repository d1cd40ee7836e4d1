#pragma once

#include <nlohmann/json.hpp>

#include "app/common/QuickRunFlow.h"

namespace gv {

class GameplayController;

/// The run as tools and tests read it (the web page's state hook, the screenshot's summary):
///   {"phase": "Riding"|"Paused"|"Crashed"|"Over", "runs": n, "running": bool, "lost": bool,
///    "paused": bool, "score": n, "combo": {"points": n, "tricks": n}, "coins": n,
///    "distance": units, "position": [x, y, z], "grounded": bool, "verticalSpeed": units/s}
/// Without a skater only the phase, run count and pause flag are present.
nlohmann::ordered_json RunStateJson(const GameplayController& run, const QuickRunFlow& flow);

}  // namespace gv
