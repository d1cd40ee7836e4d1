/*
 * Turns the game's audio calls into OpenAL state, with plain indices as ids for clips and sources.
 * AddClip reserves an empty buffer slot and queues the synthesis; Update spends part of a frame on
 * it, and ClipReady fills the slot and starts the loops that were waiting. The flags waitsForClip
 * and heldByListener stand for playback that is wanted but not running, so Play, Stop, SetClip and
 * the listener's pause must keep them in step with OpenAL's own state.
 */
#include "core/backends/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "core/audio/AudioDevice.h"
#include "core/log/DevLog.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gv {

namespace {
#ifndef __EMSCRIPTEN__
// Natively OpenAL Soft limits the mix, so many sounds at once compress instead of clipping.
constexpr ALCint kOutputLimiter = 0x199A;  // ALC_OUTPUT_LIMITER_SOFT
#endif
/// Time per frame spent synthesising clips: a fraction of a 60 Hz frame.
constexpr double kBakeSecondsPerFrame = 0.003;
}  // namespace

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  /// alcDevicePauseSOFT / alcDeviceResumeSOFT where the library has them.
  void (*pause)(ALCdevice*) = nullptr;
  void (*resume)(ALCdevice*) = nullptr;
};

// Each failure path releases what was opened before it, so a nullptr result leaves no device or
// context behind.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (device->device == nullptr) {
    error = "no sound device could be opened";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  const ALCint* attributes = nullptr;
#else
  const ALCint attributes[] = {kOutputLimiter, ALC_TRUE, 0};
#endif
  device->context = alcCreateContext(device->device, attributes);
  if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
    error = "the sound device refused a context";
    if (device->context != nullptr) alcDestroyContext(device->context);
    alcCloseDevice(device->device);
    return nullptr;
  }
  if (alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    device->pause = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
    device->resume = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
  }
  // This is state of the current context, so it must follow alcMakeContextCurrent. With a
  // reference distance of 2 and a rolloff of 1, a source 10 away has a gain of 2 / (2 + 1 * (10 -
  // 2)) = 0.2; beyond the maximum distance it falls no further.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
#ifdef __EMSCRIPTEN__
  // Browsers start audio only after a gesture: hand the context to the page, which resumes it on
  // the first one (or now, when that has already happened).
  EM_ASM({
    const page = window.grindvale;
    const context = AL.currentCtx && AL.currentCtx.audioCtx;
    if (!page || !context) return;
    page.audioContexts.push(context);
    if (page.audioUnlocked && context.resume) context.resume().catch(() => {});
  });
#endif
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenAndInstall() {
  std::string error;
  std::unique_ptr<OpenAlAudioBackend> backend = Open(error);
  if (backend != nullptr) {
    AudioDevice::Install(backend.get());
  } else {
    DevLog::Warning("audio", error + "; the game runs silently");
  }
  return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  // OpenAL refuses to delete a buffer that is still attached to a source, so the sources go first,
  // then the buffers, the context and the device.
  for (Source& source : sources_) {
    alSourceStop(source.al);
    alDeleteSources(1, &source.al);
  }
  for (const unsigned buffer : buffers_) {
    if (buffer != 0) alDeleteBuffers(1, &buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(device_->context);
  alcCloseDevice(device_->device);
}

AudioClipId OpenAlAudioBackend::AddClip(AudioClip clip) {
  // The size before the push is the new slot's index: the first clip gets 0, the second 1.
  const AudioClipId id{static_cast<int32_t>(buffers_.size())};
  buffers_.push_back(0);
  baker_.Add(id, std::move(clip));
  return id;
}

AudioSourceId OpenAlAudioBackend::CreateSource(std::string /*name*/, const AudioSourceSettings& settings) {
  Source source;
  source.settings = settings;
  alGenSources(1, &source.al);
  if (settings.spatial) {
    alSourcef(source.al, AL_REFERENCE_DISTANCE, settings.referenceDistance);
    alSourcef(source.al, AL_MAX_DISTANCE, settings.maxDistance);
    alSourcef(source.al, AL_ROLLOFF_FACTOR, settings.rolloff);
  } else {
    // Heard at the listener wherever it goes.
    alSourcei(source.al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source.al, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source.al, AL_ROLLOFF_FACTOR, 0.0f);
  }
  // Growing the vector can move its elements, so a Source pointer from Find must not be kept
  // across this call.
  sources_.push_back(source);
  return {static_cast<int32_t>(sources_.size() - 1)};
}

OpenAlAudioBackend::Source* OpenAlAudioBackend::Find(AudioSourceId id) {
  return id.index >= 0 && id.index < static_cast<int32_t>(sources_.size()) ? &sources_[static_cast<size_t>(id.index)]
                                                                          : nullptr;
}

const OpenAlAudioBackend::Source* OpenAlAudioBackend::Find(AudioSourceId id) const {
  return const_cast<OpenAlAudioBackend*>(this)->Find(id);
}

void OpenAlAudioBackend::SetClip(AudioSourceId id, AudioClipId clip) {
  Source* source = Find(id);
  if (source == nullptr) return;
  // OpenAL rejects a new AL_BUFFER on a playing or paused source, so it is stopped first.
  alSourceStop(source->al);
  const bool known = clip.index >= 0 && clip.index < static_cast<int32_t>(buffers_.size());
  source->clip = known ? clip : AudioClipId{};
  // Both flags belong to the old clip's playback; left set, the new clip would start by itself
  // once baked or when the listener resumes.
  source->waitsForClip = false;
  source->heldByListener = false;
  // A clip still being baked has 0 here, which detaches the old buffer; ClipReady attaches the
  // real one later.
  alSourcei(source->al, AL_BUFFER, known ? static_cast<ALint>(buffers_[static_cast<size_t>(clip.index)]) : 0);
}

void OpenAlAudioBackend::SetLoop(AudioSourceId id, bool loop) {
  if (Source* source = Find(id)) {
    // Kept beside OpenAL's flag because Play reads it to decide whether to wait for an unbaked
    // clip, so it must be set before Play.
    source->loop = loop;
    alSourcei(source->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioBackend::SetVolume(AudioSourceId id, float volume) {
  if (Source* source = Find(id)) alSourcef(source->al, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetPosition(AudioSourceId id, const Vec3& position) {
  Source* source = Find(id);
  if (source != nullptr && source->settings.spatial) alSource3f(source->al, AL_POSITION, position.x, position.y, position.z);
}

void OpenAlAudioBackend::SetPitch(AudioSourceId id, float pitch) {
  if (Source* source = Find(id)) alSourcef(source->al, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
}

// Starts a source, or only marks it while the listener is paused; SetListenerPaused(false) then
// plays the marked ones.
void OpenAlAudioBackend::Start(Source& source) {
  if (listenerPaused_ && !source.settings.ignoresListenerPause) {
    source.heldByListener = true;
    return;
  }
  alSourcePlay(source.al);
}

void OpenAlAudioBackend::Play(AudioSourceId id) {
  Source* source = Find(id);
  if (source == nullptr || !source->clip.IsValid()) return;
  // Without the stop, a paused source would resume where it was instead of starting over.
  alSourceStop(source->al);
  source->heldByListener = false;
  if (buffers_[static_cast<size_t>(source->clip.index)] == 0) {
    // Only a loop is left waiting for ClipReady, but either kind tells the baker that this clip is
    // wanted.
    source->waitsForClip = source->loop;
    baker_.Prefer(source->clip);
    return;
  }
  Start(*source);
}

void OpenAlAudioBackend::Stop(AudioSourceId id) {
  if (Source* source = Find(id)) {
    source->waitsForClip = false;
    source->heldByListener = false;
    alSourceStop(source->al);
  }
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId id) const {
  const Source* source = Find(id);
  if (source == nullptr) return false;
  if (source->waitsForClip || source->heldByListener) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(source->al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  for (Source& source : sources_) {
    if (source.settings.ignoresListenerPause) continue;
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(source.al, AL_SOURCE_STATE, &state);
      // Sources that are not playing stay unmarked, so resuming does not start sounds that were
      // silent. A loop whose clip arrives during the pause is marked by Start instead.
      if (state != AL_PLAYING) continue;
      alSourcePause(source.al);
      source.heldByListener = true;
    } else if (source.heldByListener) {
      source.heldByListener = false;
      // Resumes a paused source where it was; one that Start held before it ever played begins at
      // its start.
      alSourcePlay(source.al);
    }
  }
}

void OpenAlAudioBackend::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (device_->pause != nullptr && device_->resume != nullptr) {
    (suspended ? device_->pause : device_->resume)(device_->device);
  } else {
    // Silence only: the sources keep running, so a one-shot can end unheard while suspended.
    alListenerf(AL_GAIN, suspended ? 0.0f : 1.0f);
  }
}

void OpenAlAudioBackend::ClipReady(AudioClipId clip, const std::vector<int16_t>& samples, int sampleRate) {
  unsigned buffer = 0;
  alGenBuffers(1, &buffer);
  // OpenAL copies the samples, so the vector may go afterwards. The size is in bytes: 1000 samples
  // are 2000. Mono matters because OpenAL positions only mono buffers in space.
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               sampleRate);
  buffers_[static_cast<size_t>(clip.index)] = buffer;
  for (Source& source : sources_) {
    if (source.clip.index != clip.index) continue;
    alSourcei(source.al, AL_BUFFER, static_cast<ALint>(buffer));
    if (source.waitsForClip) {
      source.waitsForClip = false;
      // Goes through Start rather than alSourcePlay, so the listener's pause still holds the loop.
      Start(source);
    }
  }
}

void OpenAlAudioBackend::Update(double /*frameSeconds*/) {
  if (baker_.Idle()) return;
  baker_.Bake(kBakeSecondsPerFrame, [this](AudioClipId clip, std::vector<int16_t> samples, int sampleRate) {
    ClipReady(clip, samples, sampleRate);
  });
}

}  // namespace gv
