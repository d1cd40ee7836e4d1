#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/audio/AudioBackend.h"
#include "core/audio/NullAudioBackend.h"

namespace gv {

/// A back end that hears what the game plays without a sound device, for listening to a headless
/// run afterwards. Source state, timing and the event log are the silent back end's (so the game
/// behaves exactly as without sound); on top, every audible source is mixed into one mono buffer
/// in step with Update time: its clip read at its pitch, its volume, and for a placed source the
/// distance to the listener with OpenAL's clamped inverse-distance fall-off.
class OfflineMixBackend final : public AudioBackend {
 public:
  /// Loudness of one second of the mix, full scale 1.
  struct Levels {
    float rms = 0;
    float peak = 0;
  };

  explicit OfflineMixBackend(int sampleRate = 22050);

  AudioClipId AddClip(AudioClip clip) override;
  AudioSourceId CreateSource(std::string name, const AudioSourceSettings& settings) override;
  void SetClip(AudioSourceId source, AudioClipId clip) override { events_.SetClip(source, clip); }
  void SetLoop(AudioSourceId source, bool loop) override { events_.SetLoop(source, loop); }
  void SetVolume(AudioSourceId source, float volume) override { events_.SetVolume(source, volume); }
  void SetPosition(AudioSourceId source, const Vec3& position) override { events_.SetPosition(source, position); }
  void SetPitch(AudioSourceId source, float pitch) override { events_.SetPitch(source, pitch); }
  void Play(AudioSourceId source) override { events_.Play(source); }
  void Stop(AudioSourceId source) override { events_.Stop(source); }
  bool IsPlaying(AudioSourceId source) const override { return events_.IsPlaying(source); }
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
    events_.SetListener(position, forward, up);
  }
  void SetListenerPaused(bool paused) override { events_.SetListenerPaused(paused); }
  void SetSuspended(bool suspended) override { events_.SetSuspended(suspended); }
  /// Mixes the frame's span of every audible source, then lets the sources' time run on.
  void Update(double frameSeconds) override;

  int SampleRate() const { return sampleRate_; }
  /// The mix so far, one sample per 1 / SampleRate() seconds of Update time; not limited to ±1.
  const std::vector<float>& Mix() const { return mix_; }
  /// The sources, their timing and (once enabled) the log of what was played when and where.
  NullAudioBackend& Events() { return events_; }
  const NullAudioBackend& Events() const { return events_; }
  /// RMS and peak of each whole or started second of the mix.
  std::vector<Levels> LevelsPerSecond() const;
  /// Samples of the mix beyond full scale, which the wave file clips.
  int64_t ClippedSampleCount() const;
  /// The mix as a 16-bit mono PCM wave file.
  void WriteWav(std::ostream& out) const;

 private:
  /// A clip's samples at full scale, rendered on first use (a clip never played is never made).
  struct Clip {
    AudioClip clip;
    std::vector<float> samples;
    bool rendered = false;
  };
  const Clip* Rendered(AudioClipId id);
  /// How loud a source is heard from where the listener is, 0 … 1.
  float Gain(const NullAudioBackend::Source& source) const;
  void MixSource(const NullAudioBackend::Source& source, size_t begin, size_t count);

  int sampleRate_;
  NullAudioBackend events_;
  std::vector<Clip> clips_;
  std::vector<float> mix_;
  double time_ = 0;
};

}  // namespace gv
