#pragma once

#include <gtest/gtest.h>

#include "app/common/GameApp.h"
#include "core/scene/Node.h"
#include "audio/RunActivity.h"
#include "audio/SceneAudioController.h"
#include "core/audio/AudioDevice.h"
#include "core/audio/NullAudioBackend.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "run/tuning/ConstantsController.h"

namespace gv::test {

/// The shipped main scene's audio controller, set up on the silent back end, with a run whose
/// skater rolls until a test says otherwise.
class AudioTestGame : public ::testing::Test, public RunActivity {
 protected:
  AudioTestGame() {
    app.LoadScene();
    // These tests ask for the music themselves: the menus, which would too, are left out.
    if (Node* menus = app.SceneRoot() != nullptr ? app.SceneRoot()->FindChild("Menu") : nullptr) menus->SetActive(false);
    audio = SceneAudioController::Shared();
    device = LazyShared<NullAudioBackend>::Get();
    device->EnableLog(true);
  }

  /// Sets the controller up; a test may change the sound table first.
  void SetUp() override {
    ASSERT_NE(audio, nullptr);
    RunActivity::Install(this);
  }

  void Start() {
    audio->Setup();
    Frame();
  }

  bool IsSkaterRunning() const override { return skaterRunning; }

  void Frame(double seconds = 1.0 / 60.0) { app.GetEngine().RunFrame(seconds); }

  static void SetSettings(bool sound, bool music) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] {
      settings.Sound.SetValue(sound);
      settings.Music.SetValue(music);
    });
  }

  AudioSourceId Source(SoundType type, int index) const { return audio->Pool(type)->sources.at(static_cast<size_t>(index)); }
  const NullAudioBackend::Source& State(AudioSourceId source) const { return device->State(source); }
  bool Playing(AudioSourceId source) const { return device->IsPlaying(source); }

  GameApp app{GameAppConfig{}};
  SceneAudioController* audio = nullptr;
  NullAudioBackend* device = nullptr;
  bool skaterRunning = true;
};

}  // namespace gv::test
