/*
 * Checks that the sound table and the clip maker agree on names, then judges the clips by their
 * rendered 16-bit samples: length, peak, loudness and, for the loops, the join from end to start.
 * Rendering goes through a ClipBaker, which is baked repeatedly until it is idle and hands
 * finished samples to a callback. The last test looks only at the order in which clips finish, so
 * it uses clips that hold no sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "audio/GameClips.h"
#include "core/audio/ClipBaker.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

// Takes the clip by value and moves it into the baker. With a single clip queued, the samples left
// at the end are that clip's.
std::vector<int16_t> Render(AudioClip clip) {
  ClipBaker baker;
  baker.Add({0}, std::move(clip));
  std::vector<int16_t> samples;
  while (!baker.Idle()) baker.Bake(1.0, [&](AudioClipId, std::vector<int16_t> done, int) { samples = std::move(done); });
  return samples;
}

TEST(GameClipsTest, TheShippedSoundTableNamesOnlyClipsTheGameMakes) {
  GameApp app{GameAppConfig{}};
  app.LoadScene();
  const AudioDataModule& table = ConstantsController::Shared().sound;
  std::vector<std::string> named{table.gameplayIntroMusicClip, table.gameplayMusicClip, table.menuMusicClip,
                                 table.buttonClickClip};
  for (const SoundSetup& row : table.soundSetups) named.push_back(row.clip);
  EXPECT_EQ(table.soundSetups.size(), static_cast<size_t>(kSoundTypeCount));
  for (const std::string& name : named) EXPECT_TRUE(GameClips::Make(name).has_value()) << name;
  EXPECT_FALSE(GameClips::Make("skate/unknown").has_value());
}

// Every clip is heard (not silent, not a click), lands on its peak and never clips.
TEST(GameClipsTest, EveryClipRendersToItsLengthAndPeak) {
  for (const std::string_view name : GameClips::Names()) {
    AudioClip clip = *GameClips::Make(name);
    // Length and peak are copied out first because the clip is moved into Render below.
    const int length = clip.length;
    const float peak = clip.peak;
    const std::vector<int16_t> samples = Render(std::move(clip));
    ASSERT_EQ(samples.size(), static_cast<size_t>(length)) << name;
    // Compares magnitudes, so a trough of -30000 outranks a crest of 29000.
    const int loudest = std::abs(*std::max_element(samples.begin(), samples.end(), [](int16_t a, int16_t b) {
      return std::abs(a) < std::abs(b);
    }));
    EXPECT_NEAR(loudest / 32767.0, peak, 0.01) << name;
    // Summed as double: one square can reach about 2^30, so a few loud samples would overflow an
    // int.
    double energy = 0;
    for (const int16_t s : samples) energy += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(energy / length) / 32767.0, 0.02) << name << " is nearly silent";
  }
}

// A loop's last sample runs into its first as smoothly as its samples run into each other.
TEST(GameClipsTest, LoopsHaveNoSeam) {
  for (const char* name : {"skate/roll", "skate/grind", "music/menu", "music/gameplay"}) {
    const std::vector<int16_t> samples = Render(*GameClips::Make(name));
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99.9th percentile rather than the maximum: of 10000 sorted steps it takes index 9990, so
    // the 9 largest cannot excuse an audible seam.
    const int usualLargest = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(samples.front() - samples.back()), usualLargest) << name;
  }
}

// Its one part writes nothing; the baking order test needs only the length.
AudioClip Silence(int length) {
  AudioClip clip;
  clip.length = length;
  clip.parts.push_back([](std::span<float>) {});
  return clip;
}

// Short clips come out first, and a clip asked for jumps the queue.
TEST(GameClipsTest, TheBakerRendersShortClipsFirstUnlessOneIsAskedFor) {
  ClipBaker baker;
  baker.Add({0}, Silence(500));
  baker.Add({1}, Silence(300));
  baker.Add({2}, Silence(100));
  baker.Add({3}, Silence(200));
  baker.Prefer({1});
  std::vector<int> order;
  while (!baker.Idle()) baker.Bake(0.0, [&](AudioClipId id, std::vector<int16_t>, int) { order.push_back(id.index); });
  // Clip 1 was asked for, so its 300 samples go first; the rest follow by length: 100, 200, 500.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
}

}  // namespace
}  // namespace gv
