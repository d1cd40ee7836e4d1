#pragma once

#include <cstdint>
#include <string>

#include "core/audio/AudioClip.h"
#include "core/math/Vec3.h"

namespace gv {

/// How a source is heard, copied from its template when the source is made.
struct AudioSourceSettings {
  /// Placed in the world and heard from the listener's place; false: heard as if at the
  /// listener, whatever its position (music, interface clicks).
  bool spatial = true;
  float referenceDistance = 6.0f;  ///< world units; closer than this the source is at full volume
  float maxDistance = 80.0f;       ///< world units; beyond it the volume falls no further
  float rolloff = 1.0f;            ///< how fast the volume falls past referenceDistance; 0: not at all
  /// Plays on while the listener is paused (music does not stop with the run's pause).
  bool ignoresListenerPause = false;
};

/// A clip known to a back end; ids start at 0 in the order clips were added.
struct AudioClipId {
  int32_t index = -1;
  bool IsValid() const { return index >= 0; }
};

/// A source made by a back end; ids start at 0 in the order sources were made.
struct AudioSourceId {
  int32_t index = -1;
  bool IsValid() const { return index >= 0; }
};

/// The sound device behind the game: clips, positional sources and the listener. The game's
/// controller owns no device state; it makes its sources at set-up and drives them through this.
/// A back end mixes on its own thread (or on none at all): no call blocks the frame.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Takes a clip; its samples are rendered when (and if) the back end needs them.
  virtual AudioClipId AddClip(AudioClip clip) = 0;
  /// A stopped source with no clip, at the origin, volume 1, pitch 1, not looping.
  virtual AudioSourceId CreateSource(std::string name, const AudioSourceSettings& settings) = 0;

  virtual void SetClip(AudioSourceId source, AudioClipId clip) = 0;
  virtual void SetLoop(AudioSourceId source, bool loop) = 0;
  /// 0 … 1; applies to a playing source at once.
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  virtual void SetPosition(AudioSourceId source, const Vec3& position) = 0;
  /// Playback speed; 1 plays the clip as made, 2 an octave higher and twice as fast.
  virtual void SetPitch(AudioSourceId source, float pitch) = 0;
  /// Starts the source's clip from its beginning.
  virtual void Play(AudioSourceId source) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  /// Playing, or held by the listener's pause.
  virtual bool IsPlaying(AudioSourceId source) const = 0;

  /// Where the game is heard from: a place, facing `forward` with `up` above.
  virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
  /// Holds every source that does not ignore the listener's pause; they go on where they were.
  virtual void SetListenerPaused(bool paused) = 0;
  /// Silences the whole output (the window or page is in the background); playback resumes
  /// where it was.
  virtual void SetSuspended(bool suspended) = 0;
  /// Once a frame: time passes for the back end's own work (rendering clips, ending sounds).
  virtual void Update(double frameSeconds) = 0;
};

}  // namespace gv
