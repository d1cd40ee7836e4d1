#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <thread>

#include "core/backends/OpenAlAudioBackend.h"

namespace gv {
namespace {

using Clock = std::chrono::steady_clock;

/// A tenth of a second of a square wave.
AudioClip Beep() {
  AudioClip clip;
  clip.name = "beep";
  clip.sampleRate = 22050;
  clip.length = 2205;
  clip.parts.push_back([](std::span<float> samples) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 == 0 ? 0.5f : -0.5f;
  });
  return clip;
}

/// Runs game frames (the back end's Update) until `done` holds or a few seconds have passed;
/// OpenAL mixes on its own thread meanwhile, in real time.
bool FramesUntil(OpenAlAudioBackend& backend, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    backend.Update(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  return true;
}

// OpenAL Soft's null output mixes on the library's thread as a sound card would, with nothing to
// hear; the game's thread makes, starts, moves and stops sources meanwhile, as the window does.
TEST(OpenAlAudioBackendTest, SourcesPlayOnTheMixingThreadWhileTheGameThreadDrivesThem) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string error;
  const std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::Open(error);
  if (!backend) GTEST_SKIP() << "no OpenAL device here: " << error;

  const AudioClipId beep = backend->AddClip(Beep());
  ASSERT_TRUE(FramesUntil(*backend, [&] { return backend->ClipsReady(); }));
  AudioSourceSettings settings;
  const AudioSourceId once = backend->CreateSource("once", settings);
  const AudioSourceId looped = backend->CreateSource("looped", settings);
  for (const AudioSourceId source : {once, looped}) backend->SetClip(source, beep);
  backend->SetLoop(looped, true);
  backend->Play(once);
  backend->Play(looped);
  EXPECT_TRUE(backend->IsPlaying(once));
  EXPECT_TRUE(backend->IsPlaying(looped));

  // The one-shot ends on the mixing thread; the loop goes round while the game moves it.
  int frame = 0;
  EXPECT_TRUE(FramesUntil(*backend, [&] {
    backend->SetPosition(looped, Vec3{static_cast<float>(frame % 20) - 10.0f, 0.0f, 5.0f});
    backend->SetVolume(looped, 0.5f + 0.02f * static_cast<float>(frame++ % 20));
    return !backend->IsPlaying(once);
  }));
  EXPECT_TRUE(backend->IsPlaying(looped));

  // Started again and again from the game's thread while the mixer reads the same sources.
  for (int i = 0; i < 50; ++i) {
    backend->Play(once);
    backend->SetPitch(once, 0.8f + 0.01f * static_cast<float>(i));
    backend->Update(1.0 / 60.0);
    if (i % 10 == 9) backend->Stop(once);
  }
  // The run's pause holds the loop where it is: it still counts as playing, and goes on after.
  backend->SetListenerPaused(true);
  EXPECT_TRUE(backend->IsPlaying(looped));
  backend->SetListenerPaused(false);
  EXPECT_TRUE(backend->IsPlaying(looped));
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsPlaying(looped));
}

}  // namespace
}  // namespace gv
