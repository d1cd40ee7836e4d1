/*
 * Maps clip names to the functions that make them, with one table serving both lookup and listing.
 * Make runs just the maker whose name matches exactly, and a repeated request builds a new clip.
 */
#include "audio/GameClips.h"

#include <array>
#include <utility>

#include "audio/GameMusic.h"
#include "audio/GameSounds.h"

namespace gv {

namespace {
using MakeClip = AudioClip (*)();
// The size must match the rows: an extra row fails to compile, while a missing one leaves an empty
// name with a null function that Make("") would call.
constexpr std::array<std::pair<std::string_view, MakeClip>, 16> kClips{{
    {"skate/roll", &game_sounds::Rolling},
    {"skate/grind", &game_sounds::Grinding},
    {"skate/ollie", &game_sounds::Ollie},
    {"skate/ollie-rail", &game_sounds::OllieFromRail},
    {"skate/kickflip", &game_sounds::KickFlip},
    {"skate/push", &game_sounds::Push},
    {"skate/land", &game_sounds::Landing},
    {"skate/land-rail", &game_sounds::LandingOnRail},
    {"skate/splash", &game_sounds::Splash},
    {"skate/crash", &game_sounds::Crash},
    {"pickup/coin", &game_sounds::Coin},
    {"pickup/powerup", &game_sounds::Powerup},
    {"pickup/powerup-ending", &game_sounds::PowerupEnding},
    {"ui/click", &game_sounds::ButtonClick},
    {"music/menu", &game_music::Menu},
    {"music/gameplay", &game_music::Gameplay},
}};
}  // namespace

std::optional<AudioClip> GameClips::Make(std::string_view name) {
  for (const auto& [clipName, make] : kClips) {
    if (clipName == name) return make();
  }
  return std::nullopt;
}

// The views point at string literals, so they outlive the returned vector.
std::vector<std::string_view> GameClips::Names() {
  std::vector<std::string_view> names;
  for (const auto& entry : kClips) names.push_back(entry.first);
  return names;
}

}  // namespace gv
