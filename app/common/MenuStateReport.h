#pragma once

#include <nlohmann/json.hpp>

namespace gv {

class MenuController;

/// The menus as tools and tests read them (the web page's state hook, the screenshot's summary):
///   {"open": [screen node names from the root down the open branch, a popup last], "focused":
///    the focused widget's node name or null,
///    "leaderboard": while a leaderboard list is open, its rows as shown, rank 1 first:
///    [{"rank": "1", "trophy": true, "name": player id, "score": "12,340", "own": the signed-in
///    player's}, ...]}
nlohmann::ordered_json MenuStateJson(const MenuController& menus);

}  // namespace gv
