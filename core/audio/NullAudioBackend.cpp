/*
 * Plays the part of a sound device by bookkeeping alone: Play marks a source as playing, and
 * Update adds up its played time and ends it once its clip's length is reached. Ids are indexes
 * into clips_ and sources_, which only grow, so an id stays good once given out. The setters, Play
 * and Stop go through Find and ignore a source id it does not know. Changes in playback, pause and
 * suspension reach Record, which stamps them with the time summed by Update.
 */
#include "core/audio/NullAudioBackend.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace gv {

namespace {
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

AudioClipId NullAudioBackend::AddClip(AudioClip clip) {
  // Only the name and duration are kept; moving the name out leaves the length and sample rate
  // that Seconds() reads.
  clips_.push_back({std::move(clip.name), clip.Seconds()});
  return {static_cast<int32_t>(clips_.size() - 1)};
}

AudioSourceId NullAudioBackend::CreateSource(std::string name, const AudioSourceSettings& settings) {
  Source source;
  source.name = std::move(name);
  source.settings = settings;
  sources_.push_back(std::move(source));
  return {static_cast<int32_t>(sources_.size() - 1)};
}

NullAudioBackend::Source* NullAudioBackend::Find(AudioSourceId source) {
  if (source.index < 0 || source.index >= SourceCount()) return nullptr;
  return &sources_[static_cast<size_t>(source.index)];
}

void NullAudioBackend::SetClip(AudioSourceId id, AudioClipId clip) {
  if (Source* source = Find(id)) {
    // An id out of range becomes the invalid id, so a stored clip that passes IsValid() can index
    // clips_ without another check.
    source->clip = clip.index >= 0 && clip.index < static_cast<int32_t>(clips_.size()) ? clip : AudioClipId{};
    source->playing = false;
  }
}

void NullAudioBackend::SetLoop(AudioSourceId id, bool loop) {
  if (Source* source = Find(id)) source->loop = loop;
}

void NullAudioBackend::SetVolume(AudioSourceId id, float volume) {
  if (Source* source = Find(id)) source->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::SetPosition(AudioSourceId id, const Vec3& position) {
  if (Source* source = Find(id)) source->position = position;
}

void NullAudioBackend::SetPitch(AudioSourceId id, float pitch) {
  // The floor keeps played time moving forward, so a one-shot still ends at pitch 0 or below.
  if (Source* source = Find(id)) source->pitch = std::max(pitch, 0.01f);
}

void NullAudioBackend::Play(AudioSourceId id) {
  Source* source = Find(id);
  if (source == nullptr || !source->clip.IsValid()) return;
  source->playing = true;
  // Playing a source that is already playing starts it over.
  source->playedSeconds = 0;
  Record("play", source);
}

void NullAudioBackend::Stop(AudioSourceId id) {
  Source* source = Find(id);
  // A source that has already run out logged "end" and gets no "stop" as well.
  if (source == nullptr || !source->playing) return;
  source->playing = false;
  Record("stop", source);
}

bool NullAudioBackend::IsPlaying(AudioSourceId id) const {
  return id.index >= 0 && id.index < SourceCount() && sources_[static_cast<size_t>(id.index)].playing;
}

void NullAudioBackend::SetListener(const Vec3& position, const Vec3& /*forward*/, const Vec3& /*up*/) {
  listener_ = position;
}

void NullAudioBackend::SetListenerPaused(bool paused) {
  // Repeating the current state returns early, so the log shows changes only.
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  Record(paused ? "pause" : "resume", nullptr);
}

void NullAudioBackend::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  Record(suspended ? "suspend" : "wake", nullptr);
}

double NullAudioBackend::ClipSeconds(const Source& source) const {
  return source.clip.IsValid() ? clips_[static_cast<size_t>(source.clip.index)].seconds : 0.0;
}

void NullAudioBackend::Update(double frameSeconds) {
  // Counted before the suspension check, so log times keep advancing while the sources stand
  // still.
  time_ += frameSeconds;
  if (suspended_) return;
  for (Source& source : sources_) {
    if (!source.playing || (listenerPaused_ && !source.settings.ignoresListenerPause)) continue;
    // Pitch shortens a sound: at pitch 2, a one-second clip updated in steps of 0.25 gains 0.5 a
    // step and ends on the second.
    source.playedSeconds += frameSeconds * source.pitch;
    if (!source.loop && source.playedSeconds >= ClipSeconds(source)) {
      source.playing = false;
      Record("end", &source);
    }
  }
}

int NullAudioBackend::AudibleCount() const {
  // Sources held by a pause or suspension still count, since neither clears playing.
  return static_cast<int>(std::count_if(sources_.begin(), sources_.end(),
                                        [](const Source& s) { return s.playing && s.volume > 0.0f; }));
}

void NullAudioBackend::Record(std::string what, const Source* source) {
  if (!logging_) return;
  LogEntry entry;
  entry.time = time_;
  entry.what = std::move(what);
  if (source != nullptr) {
    entry.source = source->name;
    if (source->clip.IsValid()) entry.clip = clips_[static_cast<size_t>(source->clip.index)].name;
    entry.position = source->position;
    entry.volume = source->volume;
  }
  log_.push_back(std::move(entry));
}

void NullAudioBackend::WriteLog(std::ostream& out) const {
  for (const LogEntry& e : log_) {
    out << Fixed(e.time, 3) << ' ' << e.what;
    // Pause, resume, suspend and wake entries carry no source, so their lines end after the word.
    if (!e.source.empty()) {
      out << " \"" << e.source << "\" " << e.clip << " at (" << Fixed(e.position.x, 2) << ", "
          << Fixed(e.position.y, 2) << ", " << Fixed(e.position.z, 2) << ") volume "
          << Fixed(e.volume, 2);
    }
    out << '\n';
  }
}

}  // namespace gv
