#pragma once

#include "core/audio/AudioClip.h"

/// The sound effects: skateboard, pickups and water, each a short clip (the two loops a seamless
/// one) at GameClips::kSampleRate.
namespace gv::game_sounds {

AudioClip Rolling();
AudioClip Grinding();
AudioClip Ollie();
AudioClip OllieFromRail();
AudioClip KickFlip();
AudioClip Push();
AudioClip Landing();
AudioClip LandingOnRail();
AudioClip Splash();
AudioClip Crash();
AudioClip Coin();
AudioClip Powerup();

}  // namespace gv::game_sounds
