#pragma once

#include <nlohmann/json.hpp>

namespace gv {

/// What the game data holds of a player's progress, as tools and tests read it (the web page's
/// state hook, the simulator's playthrough):
///   {"coins": saved coins, "highScore": n, "gamesPlayed": runs that reached the run end,
///    "newUser": the first launch is still to come,
///    "settings": {"sound", "music", "notifications", "personalizedAds": the player's switches,
///                 "consentToConfirm": the first-start consent is still to be given}}
nlohmann::ordered_json SavedStateJson();

}  // namespace gv
