/*
 * Renders sounds into a sample buffer without an audio device and measures the result. The fixture
 * adds one short tone, advances the mixer in frames of a sixtieth of a second, and compares the
 * loudness of time windows with values worked out by hand. Mix time moves only through Update, so
 * the calls between two RunFor calls take effect at a known moment. The last test reads the
 * exported wave file back byte by byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/audio/OfflineMixBackend.h"

namespace gv {
namespace {

constexpr int kRate = 22050;
// One frame is 22050 / 60 = 367.5 samples, so the mixer has to carry the half over. Dropping it
// would leave 44040 samples after two seconds instead of 44100.
constexpr double kFrame = 1.0 / 60.0;

/// A fifth of a second of a 441 Hz tone; rendered to the clip's default peak of 0.7.
AudioClip Tone() {
  AudioClip clip;
  clip.name = "test/tone";
  clip.sampleRate = kRate;
  clip.length = kRate / 5;
  clip.parts.push_back([](std::span<float> samples) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(6.2831853f * 441.0f * static_cast<float>(i) / kRate);
  });
  return clip;
}

/// The mix with one tone source, driven a frame at a time.
class OfflineMixTest : public ::testing::Test {
 protected:
  // Uses the current value of tone, so a test that replaces the mixer has to add the clip again
  // before calling this.
  AudioSourceId MakeSource(const AudioSourceSettings& settings) {
    const AudioSourceId source = mixer.CreateSource("Tone 0", settings);
    mixer.SetClip(source, tone);
    return source;
  }
  void RunFor(double seconds) {
    // Rounding matters because the division may land just below a whole number, and truncation
    // would then lose a frame. Half a second is 30 frames.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) mixer.Update(kFrame);
  }
  /// RMS of the mix between two times, in seconds.
  double Rms(double from, double to) const {
    const std::vector<float>& mix = mixer.Mix();
    const size_t begin = static_cast<size_t>(from * kRate);
    // The window is cut at the end of the mix, and an empty window gives 0 instead of a division
    // by zero.
    const size_t end = std::min(mix.size(), static_cast<size_t>(to * kRate));
    double energy = 0;
    for (size_t i = begin; i < end; ++i) energy += mix[i] * mix[i];
    return end > begin ? std::sqrt(energy / static_cast<double>(end - begin)) : 0.0;
  }

  // The mixer must be declared before tone, whose initializer already calls it.
  OfflineMixBackend mixer{kRate};
  AudioClipId tone = mixer.AddClip(Tone());
};

TEST_F(OfflineMixTest, TheMixHasEnergyExactlyWhereTheSoundsWerePlayed) {
  const AudioSourceId source = MakeSource({.spatial = false});
  RunFor(0.5);
  mixer.Play(source);
  RunFor(1.0);
  mixer.Play(source);
  RunFor(0.5);

  // A sine's RMS is its peak divided by the square root of 2, here about 0.495.
  const double toneRms = 0.7 / std::sqrt(2.0);
  EXPECT_EQ(mixer.Mix().size(), static_cast<size_t>(2 * kRate));
  EXPECT_LT(Rms(0.0, 0.5), 1e-6);
  EXPECT_NEAR(Rms(0.5, 0.7), toneRms, 0.01);
  EXPECT_LT(Rms(0.71, 1.5), 1e-6) << "a one-shot sound ends with its clip";
  EXPECT_NEAR(Rms(1.5, 1.7), toneRms, 0.01);
  const std::vector<OfflineMixBackend::Levels> seconds = mixer.LevelsPerSecond();
  ASSERT_EQ(seconds.size(), 2u);
  EXPECT_NEAR(seconds[0].peak, 0.7f, 0.01f);
  // The tone fills a fifth of the second, so the mean energy falls to 0.2 and the RMS to its
  // square root: about 0.495 * 0.447 = 0.221.
  EXPECT_NEAR(seconds[0].rms, toneRms * std::sqrt(0.2), 0.01);
  EXPECT_EQ(mixer.Events().Log().size(), 0u) << "the event log stays off until asked for";
}

TEST_F(OfflineMixTest, DistancePitchAndVolumeShapeWhatIsHeard) {
  struct Case {
    const char* what;
    Vec3 position;
    float pitch;
    float volume;
    double heardSeconds;  ///< how long the tone sounds
    double gain;          ///< of the tone's level
  };
  // Reference distance 5, roll-off 1, no fall-off beyond 40: OpenAL's clamped inverse distance.
  const Case cases[] = {
      {"within the reference distance", {0, 0, 3}, 1.0f, 1.0f, 0.2, 1.0},
      {"four reference distances away", {0, 0, 20}, 1.0f, 1.0f, 0.2, 0.25},
      {"past the greatest distance", {0, 30, 60}, 1.0f, 1.0f, 0.2, 5.0 / 40.0},
      {"an octave up", {0, 0, 0}, 2.0f, 1.0f, 0.1, 1.0},
      {"at half volume", {0, 0, 0}, 1.0f, 0.5f, 0.2, 0.5},
  };
  for (const Case& c : cases) {
    // A new mixer starts its mix at time zero, so every case can use the same windows. The clip id
    // came from the old mixer and is renewed with it.
    mixer = OfflineMixBackend{kRate};
    tone = mixer.AddClip(Tone());
    const AudioSourceId source = MakeSource({.spatial = true, .referenceDistance = 5, .maxDistance = 40, .rolloff = 1});
    // With these settings the gain is 5 divided by the distance, held between 5 and 40. At 20 it
    // is 0.25, and the last position is about 67 away but counts as 40, giving 0.125.
    mixer.SetPosition(source, c.position);
    mixer.SetPitch(source, c.pitch);
    mixer.SetVolume(source, c.volume);
    mixer.Play(source);
    RunFor(0.5);
    // Dividing by the full tone level leaves the gain alone. The windows keep 10 ms clear of the
    // tone's end on both sides.
    EXPECT_NEAR(Rms(0.0, c.heardSeconds - 0.01) / (0.7 / std::sqrt(2.0)), c.gain, 0.02) << c.what;
    EXPECT_LT(Rms(c.heardSeconds + 0.01, 0.5), 1e-6) << c.what;
  }
}

TEST_F(OfflineMixTest, ThePauseHoldsEffectsButNotMusicAndTheBackgroundSilencesAll) {
  const AudioSourceId effect = MakeSource({.spatial = false});
  const AudioSourceId music = MakeSource({.spatial = false, .ignoresListenerPause = true});
  mixer.SetLoop(music, true);
  mixer.SetVolume(music, 0.1f);
  mixer.Play(effect);
  mixer.Play(music);
  // The effect plays half of its 0.2 seconds before the pause, leaving 0.1 seconds to be heard
  // later.
  RunFor(0.1);
  mixer.SetListenerPaused(true);
  RunFor(0.5);
  const double musicOnly = Rms(0.15, 0.6);
  EXPECT_NEAR(musicOnly, 0.1 * 0.7 / std::sqrt(2.0), 0.005) << "the looping music plays on through the pause";
  mixer.SetListenerPaused(false);
  mixer.SetSuspended(true);
  RunFor(0.5);
  // Suspension adds silence to the mix instead of stopping its clock, so the wake falls at 1.1
  // seconds.
  EXPECT_LT(Rms(0.6, 1.1), 1e-6);
  mixer.SetSuspended(false);
  RunFor(0.5);
  // The held effect sounds its last tenth of a second after the wake, over the music.
  EXPECT_GT(Rms(1.1, 1.19), 5 * musicOnly);
  // The held remainder runs from 1.1 to 1.2 seconds, after which only the music is left.
  EXPECT_NEAR(Rms(1.22, 1.6), musicOnly, 0.005);
}

TEST_F(OfflineMixTest, TheWaveFileHoldsTheMixAndClipsWhatIsTooLoud) {
  // No update runs between the two calls, so both tones start on the same sample and add up to a
  // peak of 1.4.
  for (int i = 0; i < 2; ++i) mixer.Play(MakeSource({.spatial = false}));  // two at 0.7 peak: over full scale
  RunFor(0.2);
  EXPECT_GT(mixer.ClippedSampleCount(), 0);
  std::ostringstream out;
  mixer.WriteWav(out);
  const std::string wav = out.str();
  // The header takes 44 bytes and each 16-bit sample takes 2.
  ASSERT_EQ(wav.size(), 44 + 2 * mixer.Mix().size());
  // Reads a little-endian number from its highest byte down. The bytes 0x22 0x56 give 0x5622,
  // which is 22050. The cast to uint8_t keeps a char above 127 from being sign-extended into the
  // higher bits.
  auto number = [&](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(wav[at + static_cast<size_t>(i)]);
    return value;
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
  EXPECT_EQ(number(4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(number(22, 2), 1u);  // mono
  EXPECT_EQ(number(24, 4), static_cast<uint32_t>(kRate));
  EXPECT_EQ(number(34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(number(40, 4), 2 * mixer.Mix().size());
  int16_t loudest = 0;
  for (size_t at = 44; at < wav.size(); at += 2) loudest = std::max(loudest, static_cast<int16_t>(number(at, 2)));
  // Samples over full scale stop at the largest 16-bit value; wrapping around would turn the
  // loudest peaks negative.
  EXPECT_EQ(loudest, 32767);
}

}  // namespace
}  // namespace gv
