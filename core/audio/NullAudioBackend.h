#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/audio/AudioBackend.h"

namespace gv {

/// A back end without a device: the simulator, the tests and machines where no sound device
/// opens. It renders nothing, but keeps every source's state and lets time run out on one-shot
/// sounds by their clips' lengths, so the game behaves as with sound. Optionally it logs what it
/// was asked to play, with the game time and the place.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Source {
    std::string name;
    AudioSourceSettings settings;
    AudioClipId clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    Vec3 position;
    bool playing = false;
    double playedSeconds = 0;  ///< of the clip, since the last Play
  };
  /// One line of the log: what happened to which source, when and where.
  struct LogEntry {
    double time = 0;      ///< seconds of Update time since the back end was made
    std::string what;     ///< "play", "stop", "end", "pause", "resume", "suspend", "wake"
    std::string source;   ///< empty for the listener and the device
    std::string clip;
    Vec3 position;
    float volume = 0;
  };

  AudioClipId AddClip(AudioClip clip) override;
  AudioSourceId CreateSource(std::string name, const AudioSourceSettings& settings) override;
  void SetClip(AudioSourceId source, AudioClipId clip) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  void SetVolume(AudioSourceId source, float volume) override;
  void SetPosition(AudioSourceId source, const Vec3& position) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  void Play(AudioSourceId source) override;
  void Stop(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
  void SetListenerPaused(bool paused) override;
  void SetSuspended(bool suspended) override;
  void Update(double frameSeconds) override;

  /// Logging is off until asked for: a long simulated run would keep every line.
  void EnableLog(bool enabled) { logging_ = enabled; }
  const std::vector<LogEntry>& Log() const { return log_; }
  /// The log as text, one entry a line: time, what, source, clip, position, volume.
  void WriteLog(std::ostream& out) const;

  const Source& State(AudioSourceId source) const { return sources_[static_cast<size_t>(source.index)]; }
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  /// Sources playing (or held by the pause) with a volume above zero: what a player would hear.
  int AudibleCount() const;
  bool ListenerPaused() const { return listenerPaused_; }
  bool Suspended() const { return suspended_; }
  const Vec3& ListenerPosition() const { return listener_; }

 private:
  Source* Find(AudioSourceId source);
  double ClipSeconds(const Source& source) const;
  void Record(std::string what, const Source* source);

  struct Clip {
    std::string name;
    double seconds = 0;
  };
  std::vector<Clip> clips_;
  std::vector<Source> sources_;
  std::vector<LogEntry> log_;
  Vec3 listener_;
  double time_ = 0;
  bool listenerPaused_ = false;
  bool suspended_ = false;
  bool logging_ = false;
};

}  // namespace gv
