#pragma once

#include "core/audio/AudioBackend.h"
#include "core/audio/NullAudioBackend.h"
#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"

namespace gv {

/// The back end the game plays through: the one the front end installed (a sound device), else a
/// silent one made on first use (the simulator, the tests, a machine without a device).
class AudioDevice {
 public:
  static AudioBackend& Shared() {
    if (AudioBackend* installed = SharedSlot<AudioBackend>::Get()) return *installed;
    return *LazyShared<NullAudioBackend>::Get();
  }
  static void Install(AudioBackend* backend) { SharedSlot<AudioBackend>::Install(backend); }
  static void Uninstall(AudioBackend* backend) { SharedSlot<AudioBackend>::Uninstall(backend); }
};

}  // namespace gv
