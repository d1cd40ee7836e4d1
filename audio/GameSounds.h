#pragma once

#include "core/audio/AudioClip.h"

/// The sound effects: skateboard, pickups, water and the interface's click, each a short clip
/// (the two loops a seamless one) at GameClips::kSampleRate.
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
AudioClip PowerupEnding();
AudioClip ButtonClick();

}  // namespace gv::game_sounds
