/*
 * Mixes the playing sources of a game run into one growing mono float buffer. Source state lives
 * in events_, the silent back end, while clips_ keeps the audio under the same index as the ids
 * events_ hands out. Update lengthens mix_ to the total time so far, adds what the sources sound
 * like over the new span, and only then moves events_ on. The level, clipping and wave functions
 * read mix_ at any point and leave it unchanged.
 */
#include "core/audio/OfflineMixBackend.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace gv {

namespace {
// Emits the low byte first whatever the byte order of the host: 0x0102 in 2 bytes goes out as 02
// 01.
void WriteLittleEndian(std::ostream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}
}  // namespace

// The rate is at least 1 because MixSource divides by it and LevelsPerSecond steps by it; a step
// of 0 would never end.
OfflineMixBackend::OfflineMixBackend(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

AudioClipId OfflineMixBackend::AddClip(AudioClip clip) {
  // events_ gets its copy before the clip is moved away. Rendered uses the returned index on
  // clips_, so both lists must grow together: a clip added directly through Events() would put
  // them out of step.
  const AudioClipId id = events_.AddClip(clip);
  clips_.push_back({std::move(clip), {}, false});
  return id;
}

AudioSourceId OfflineMixBackend::CreateSource(std::string name, const AudioSourceSettings& settings) {
  return events_.CreateSource(std::move(name), settings);
}

// Renders a clip on first use and keeps the result. Returns null for an id outside the list. The
// pointer holds only until the next AddClip, which may move the elements of clips_.
const OfflineMixBackend::Clip* OfflineMixBackend::Rendered(AudioClipId id) {
  if (id.index < 0 || id.index >= static_cast<int32_t>(clips_.size())) return nullptr;
  Clip& clip = clips_[static_cast<size_t>(id.index)];
  if (!clip.rendered) {
    // The parts add to what is already in the buffer, so it has to start as silence. A negative
    // length counts as empty.
    std::vector<float> mixed(static_cast<size_t>(std::max(clip.clip.length, 0)), 0.0f);
    for (const AudioClip::Part& part : clip.clip.parts) part(mixed);
    // The same 16-bit samples a device back end is handed, so the mix sounds as the game does.
    const std::vector<int16_t> finished = FinishClipSamples(mixed, clip.clip.peak);
    clip.samples.resize(finished.size());
    std::transform(finished.begin(), finished.end(), clip.samples.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32767.0f; });
    clip.rendered = true;
  }
  return &clip;
}

float OfflineMixBackend::Gain(const NullAudioBackend::Source& source) const {
  if (!source.settings.spatial) return source.volume;
  const AudioSourceSettings& heard = source.settings;
  // Nearer than the reference distance counts as at it, which gives full volume. The upper bound
  // is raised to the reference distance if needed, since std::clamp requires its bounds in order.
  // With reference 1, rolloff 1 and maximum 10, a distance of 4 gives 1 / (1 + 3) = 0.25 of the
  // volume, and a distance of 20 is heard as 10, giving 0.1.
  const float clamped = std::clamp(Distance(source.position, events_.ListenerPosition()), heard.referenceDistance, std::max(heard.maxDistance, heard.referenceDistance));
  return source.volume * heard.referenceDistance /
         (heard.referenceDistance + heard.rolloff * (clamped - heard.referenceDistance));
}

void OfflineMixBackend::MixSource(const NullAudioBackend::Source& source, size_t begin, size_t count) {
  const Clip* clip = Rendered(source.clip);
  if (clip == nullptr || clip->samples.empty() || clip->clip.sampleRate <= 0) return;
  const std::vector<float>& samples = clip->samples;
  const double length = static_cast<double>(samples.size());
  // Clip samples to advance per mix sample: a 44100 Hz clip at pitch 1 in a 22050 Hz mix moves 2
  // at a time.
  const double step = source.pitch * clip->clip.sampleRate / sampleRate_;
  // playedSeconds is read as a position in the clip's own time, so pitch enters only through step.
  const double start = source.playedSeconds * clip->clip.sampleRate;
  const float gain = Gain(source);
  for (size_t k = 0; k < count; ++k) {
    // Computed from k instead of summed up, so rounding errors do not build over a long span.
    double at = start + static_cast<double>(k) * step;
    if (source.loop) {
      at = std::fmod(at, length);
    } else if (at >= length) {
      break;
    }
    const size_t index = static_cast<size_t>(at);
    const float blend = static_cast<float>(at - static_cast<double>(index));
    // The neighbour for linear interpolation: position 2.25 takes 0.75 of sample 2 and 0.25 of
    // sample 3. After the last sample comes the first one in a loop, or silence otherwise.
    const float next = index + 1 < samples.size() ? samples[index + 1] : (source.loop ? samples[0] : 0.0f);
    mix_[begin + k] += gain * (samples[index] * (1.0f - blend) + next * blend);
  }
}

void OfflineMixBackend::Update(double frameSeconds) {
  const size_t begin = mix_.size();
  time_ += std::max(frameSeconds, 0.0);
  // The length follows from the total time, so fractions of a sample do not add up to drift. At
  // 22050 Hz, a hundred frames of 0.01 s (220.5 samples each) give 22050 samples, where rounding
  // each frame up would give 22100. New samples start at zero, so suspended time stays in the mix
  // as silence.
  mix_.resize(static_cast<size_t>(std::llround(time_ * sampleRate_)), 0.0f);
  if (!events_.Suspended()) {
    for (int i = 0; i < events_.SourceCount(); ++i) {
      const NullAudioBackend::Source& source = events_.State({i});
      if (!source.playing || (events_.ListenerPaused() && !source.settings.ignoresListenerPause)) continue;
      MixSource(source, begin, mix_.size() - begin);
    }
  }
  // Must come after the mixing, which needs playedSeconds as it stood at the start of the frame.
  events_.Update(frameSeconds);
}

std::vector<OfflineMixBackend::Levels> OfflineMixBackend::LevelsPerSecond() const {
  std::vector<Levels> seconds;
  for (size_t from = 0; from < mix_.size(); from += static_cast<size_t>(sampleRate_)) {
    const size_t to = std::min(mix_.size(), from + static_cast<size_t>(sampleRate_));
    double energy = 0;
    Levels levels;
    for (size_t i = from; i < to; ++i) {
      energy += static_cast<double>(mix_[i]) * mix_[i];
      levels.peak = std::max(levels.peak, std::fabs(mix_[i]));
    }
    // Divides by the real block length, so a short last block is not measured as too quiet. It is
    // at least 1, because the loop runs only while from is inside the mix.
    levels.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(to - from)));
    seconds.push_back(levels);
  }
  return seconds;
}

int64_t OfflineMixBackend::ClippedSampleCount() const {
  return std::count_if(mix_.begin(), mix_.end(), [](float s) { return std::fabs(s) > 1.0f; });
}

void OfflineMixBackend::WriteWav(std::ostream& out) const {
  const uint32_t dataBytes = static_cast<uint32_t>(mix_.size() * 2);
  out.write("RIFF", 4);
  // The size leaves out the 8 bytes up to here: 4 for "WAVE", 24 for the format block and 8 for
  // the data header make 36.
  WriteLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  WriteLittleEndian(out, 16, 4);  // size of the format block
  WriteLittleEndian(out, 1, 2);   // integer PCM
  WriteLittleEndian(out, 1, 2);   // mono
  WriteLittleEndian(out, static_cast<uint32_t>(sampleRate_), 4);
  WriteLittleEndian(out, static_cast<uint32_t>(sampleRate_) * 2, 4);  // bytes per second
  WriteLittleEndian(out, 2, 2);                                       // bytes per sample frame
  WriteLittleEndian(out, 16, 2);                                      // bits per sample
  out.write("data", 4);
  WriteLittleEndian(out, dataBytes, 4);
  for (const float s : mix_) {
    // Limited before scaling, because 1.5 would become about 49150 and not fit 16 bits; it is
    // written as 32767.
    const auto sample = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    WriteLittleEndian(out, static_cast<uint16_t>(sample), 2);
  }
}

}  // namespace gv
