#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/input/Input.h"
#include "core/ui/UiButton.h"
#include "tests/audio/AudioTestGame.h"

namespace gv::test {
namespace {

using AudioControllerTest = AudioTestGame;

std::vector<std::string> PlayedSources(const NullAudioBackend& device) {
  std::vector<std::string> played;
  for (const auto& entry : device.Log()) {
    if (entry.what == "play") played.push_back(entry.source);
  }
  return played;
}

TEST_F(AudioControllerTest, APoolIsUsedInTurnAndAPlayingSourceIsNeverCutOff) {
  AudioDataModule& table = ConstantsController::Shared().sound;
  table.soundSetups = {{SoundType::Crash, "skate/crash", 3, false, 1.0f},
                       {SoundType::Kick_Flip, "skate/kickflip", 1, false, 1.0f}};
  Start();

  // Three crashes at once take the three sources in the order 1, 2, 0, each at its place.
  for (int i = 0; i < 3; ++i) audio->PlaySound(SoundType::Crash, {static_cast<float>(i), 0, 10});
  EXPECT_EQ(PlayedSources(*device), (std::vector<std::string>{"Crash 1", "Crash 2", "Crash 0"}));
  EXPECT_EQ(State(Source(SoundType::Crash, 2)).position.x, 1.0f);
  // A fourth while all three sound is dropped: none restarts.
  audio->PlaySound(SoundType::Crash, {9, 0, 0});
  EXPECT_EQ(PlayedSources(*device).size(), 3u);

  // A pool of one plays a second flip only once the first has finished.
  audio->PlaySound(SoundType::Kick_Flip, {});
  Frame(0.1);
  audio->PlaySound(SoundType::Kick_Flip, {});
  EXPECT_EQ(PlayedSources(*device).size(), 4u);
  Frame(0.5);
  ASSERT_FALSE(Playing(Source(SoundType::Kick_Flip, 0)));
  audio->PlaySound(SoundType::Kick_Flip, {});
  EXPECT_EQ(PlayedSources(*device).size(), 5u);

  // Effects outside a run are silent; the loops are not run events and still play.
  skaterRunning = false;
  audio->PlaySound(SoundType::Crash, {});
  Frame(2.0);
  audio->PlaySound(SoundType::Crash, {});
  EXPECT_EQ(PlayedSources(*device).size(), 5u);
}

TEST_F(AudioControllerTest, TheGrindLoopStartsOnceFollowsTheSkaterAndStopsWithTheGrind) {
  Start();
  const AudioSourceId grind = Source(SoundType::Grind_Loop, 0);
  skaterRunning = false;  // the loops sound whether or not the run counts the skater as rolling
  for (int step = 0; step < 30; ++step) {
    audio->PlaySound(SoundType::Grind_Loop, {0.1f * static_cast<float>(step), 1, 0}, 0);
    Frame();
  }
  EXPECT_TRUE(Playing(grind));
  EXPECT_EQ(PlayedSources(*device), (std::vector<std::string>{"Grind_Loop 0"}));
  EXPECT_FLOAT_EQ(State(grind).position.x, 2.9f);
  audio->StopSound(SoundType::Grind_Loop, 0);
  EXPECT_FALSE(Playing(grind));

  // The rolling loop climbs in pitch with speed, within its range.
  audio->PlaySound(SoundType::Travel_Loop, {}, 0);
  const AudioSourceId rolling = Source(SoundType::Travel_Loop, 0);
  audio->SetLoopSpeed(SoundType::Travel_Loop, 0, audio->loopReferenceSpeed);
  EXPECT_FLOAT_EQ(State(rolling).pitch, 1.0f);
  audio->SetLoopSpeed(SoundType::Travel_Loop, 0, 1000.0f);
  EXPECT_FLOAT_EQ(State(rolling).pitch, audio->loopPitchRange.y);
}

TEST_F(AudioControllerTest, SwitchingSoundOrMusicOffSilencesAtOnceAndTheVolumesScale) {
  Start();
  audio->PlayMusic(MusicType::Menu);
  audio->PlaySound(SoundType::Grind_Loop, {}, 0);
  audio->PlaySound(SoundType::Crash, {});
  Frame();
  EXPECT_EQ(device->AudibleCount(), 3);

  SetSettings(false, false);
  Frame();
  EXPECT_EQ(device->AudibleCount(), 0);
  // With sound off nothing starts, and a stop leaves the (now silent) loop as it is.
  audio->PlaySound(SoundType::Ollie_Floor, {});
  audio->StopSound(SoundType::Grind_Loop, 0);
  EXPECT_FALSE(Playing(Source(SoundType::Ollie_Floor, 1)));
  EXPECT_TRUE(Playing(Source(SoundType::Grind_Loop, 0)));

  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] {
    settings.Sound.SetValue(true);
    settings.Music.SetValue(true);
    settings.SoundVolume.SetValue(0.5f);
    settings.MusicVolume.SetValue(0.25f);
  });
  Frame();
  const float grindVolume = audio->Pool(SoundType::Grind_Loop)->row.defaultVolume;
  EXPECT_FLOAT_EQ(State(Source(SoundType::Grind_Loop, 0)).volume, 0.5f * grindVolume);
  EXPECT_FLOAT_EQ(State(audio->MenuMusicSource()).volume, 0.25f * audio->musicSourceTemplate.volume);
}

TEST_F(AudioControllerTest, MusicSwitchesBetweenMenuAndRunAndHoldsThroughThePause) {
  Start();
  const AudioSourceId menu = audio->MenuMusicSource();
  const AudioSourceId run = audio->GameplayIntroMusicSource();

  // The first switch to the run's music does nothing: it counts as the current one.
  audio->PlayMusic(MusicType::Gameplay);
  EXPECT_FALSE(Playing(run));
  audio->PlayMusic(MusicType::Menu);
  EXPECT_TRUE(Playing(menu));
  audio->PlayMusic(MusicType::Gameplay);
  EXPECT_TRUE(Playing(run));
  EXPECT_FALSE(Playing(menu));
  EXPECT_TRUE(State(run).loop);
  EXPECT_FALSE(Playing(audio->GameplayMusicSource()));

  // The run's pause holds the effects, not the music.
  audio->PlaySound(SoundType::Crash, {});
  audio->SetListenerPaused(true);
  Frame(5.0);
  EXPECT_TRUE(Playing(Source(SoundType::Crash, 1)));
  EXPECT_GT(State(run).playedSeconds, 4.9);
  audio->SetListenerPaused(false);
  Frame(5.0);
  EXPECT_FALSE(Playing(Source(SoundType::Crash, 1)));

  // With music off nothing switches and the current piece is kept; switched back on, the menu
  // music starts at once, and a restart plays it from its beginning.
  SetSettings(true, false);
  audio->StopAllMusic();
  audio->PlayMusic(MusicType::Menu);
  EXPECT_FALSE(Playing(menu));
  EXPECT_EQ(audio->currentMusicType, MusicType::Gameplay);
  SetSettings(true, true);
  audio->RestartMusic(MusicType::Menu);
  EXPECT_TRUE(Playing(menu));
  audio->RestartMusic(MusicType::Menu);
  EXPECT_EQ(State(menu).playedSeconds, 0.0);
  audio->StopAllMusic();
  EXPECT_FALSE(Playing(menu));
}

TEST_F(AudioControllerTest, NothingIsHeardWhileTheGameIsInTheBackground) {
  Start();
  audio->PlayMusic(MusicType::Menu);
  Input& input = app.GetEngine().GetInput();
  input.Push({InputEvent::Kind::Background, {}, {}, 1.0f});
  Frame(3.0);
  EXPECT_TRUE(device->Suspended());
  EXPECT_EQ(State(audio->MenuMusicSource()).playedSeconds, 0.0);
  input.Push({InputEvent::Kind::Background, {}, {}, 0.0f});
  Frame(3.0);
  EXPECT_FALSE(device->Suspended());
  EXPECT_GT(State(audio->MenuMusicSource()).playedSeconds, 0.0);
}

// Every button's click is heard, also on the pause screen (the run's listener paused), and a click
// while the last one still sounds starts it again; a disabled button or sound off is silent.
TEST_F(AudioControllerTest, AButtonClickIsHeardWhereverTheButtonIsAndWhileTheRunIsPaused) {
  Start();
  ASSERT_TRUE(audio->ButtonClickSource().IsValid());
  UiButton button;
  const auto clicks = [&] {
    size_t count = 0;
    for (const std::string& source : PlayedSources(*device)) count += source == "Button Click" ? 1 : 0;
    return count;
  };
  audio->SetListenerPaused(true);
  button.Click();
  EXPECT_TRUE(Playing(audio->ButtonClickSource()));
  button.Click();
  EXPECT_EQ(clicks(), 2u);

  button.interactable = false;
  button.Click();
  button.interactable = true;
  SetSettings(false, true);
  button.Click();
  EXPECT_EQ(clicks(), 2u);
}

TEST_F(AudioControllerTest, ASecondSetupMakesNoSecondSetOfSources) {
  Start();
  const int sources = device->SourceCount();
  audio->Setup();
  EXPECT_EQ(device->SourceCount(), sources);
  EXPECT_EQ(&SoundPlayer::Shared(), static_cast<SoundPlayer*>(audio));
}

}  // namespace
}  // namespace gv::test
