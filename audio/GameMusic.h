#pragma once

#include "core/audio/AudioClip.h"

/// The two pieces of music, each a sequenced loop rendered a note at a time.
namespace gv::game_music {

/// Laid back, for the menus: 96 beats a minute, eight bars.
AudioClip Menu();
/// Driving, for the run: 128 beats a minute, eight bars.
AudioClip Gameplay();

}  // namespace gv::game_music
