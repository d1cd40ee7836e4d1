#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioBackend.h"
#include "core/audio/ClipBaker.h"

namespace gv {

/// Sound through OpenAL: OpenAL Soft natively, Web Audio in the browser. The library mixes on its
/// own thread; the game's calls only set source state. Clips are synthesised a little each frame
/// (ClipBaker) and handed to OpenAL as they are done; a loop asked for before its clip is ready
/// starts when it is, a one-shot asked for too early is not heard.
class OpenAlAudioBackend final : public AudioBackend {
 public:
  /// Opens the default device, or returns nullptr with the reason in `error`.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
  /// Opens the default device and installs it as the game's (AudioDevice). Without a device it
  /// logs one line and returns nullptr: the silent back end stands in and the game runs on.
  static std::unique_ptr<OpenAlAudioBackend> OpenAndInstall();
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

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

  /// Whether every clip has been synthesised and handed to OpenAL.
  bool ClipsReady() const { return baker_.Idle(); }

 private:
  struct Device;
  struct Source {
    unsigned al = 0;
    AudioSourceSettings settings;
    AudioClipId clip;
    bool loop = false;
    bool waitsForClip = false;     ///< asked to play before its clip was ready
    bool heldByListener = false;   ///< paused by the listener's pause
  };
  explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;
  void Start(Source& source);
  void ClipReady(AudioClipId clip, const std::vector<int16_t>& samples, int sampleRate);

  std::unique_ptr<Device> device_;
  ClipBaker baker_;
  std::vector<unsigned> buffers_;  ///< per clip; 0 until its samples are handed over
  std::vector<Source> sources_;
  bool listenerPaused_ = false;
  bool suspended_ = false;
};

}  // namespace gv
