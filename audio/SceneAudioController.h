#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "audio/SoundPlayer.h"
#include "core/audio/AudioBackend.h"
#include "core/events/Event.h"
#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "run/tuning/AudioDataModule.h"

namespace gv {

class ComponentRegistry;

/// What a source made from a template starts with: how it is heard, its volume and whether it
/// loops.
struct AudioSourceTemplate {
  AudioSourceSettings settings;
  float volume = 1.0f;  ///< 0 … 1, before the player's volume setting
  bool loop = false;
  static const FieldTable<AudioSourceTemplate>& Fields();
};

/// Plays the sound effects and the two pieces of music. Every kind of effect has a small pool of
/// positional sources used in turn; a source still playing is never cut off, so a new sound of a
/// busy kind is dropped. The player's Sound and Music settings and volumes gate everything, the
/// run's pause holds the effects (not the music), and nothing is heard while the game is in the
/// background.
class SceneAudioController final : public ComponentOf<SceneAudioController>, public SoundPlayer {
 public:
  static constexpr std::string_view kTypeName = "SceneAudioController";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<SceneAudioController>& Fields();

  /// The scene's controller, found on first use; nullptr when the scene has none (logged).
  static SceneAudioController* Shared();

  /// One row of the sound table with the sources made for it.
  struct SoundPool {
    SoundSetup row;
    std::vector<AudioSourceId> sources;
    int currentSourceIndex = 0;  ///< the source used last
  };

  AudioSourceTemplate soundSourceTemplate;
  AudioSourceTemplate musicSourceTemplate{{false, 1, 1, 0, true}, 0.7f, true};
  AudioSourceTemplate nonLoopingMusicSourceTemplate{{false, 1, 1, 0, true}, 0.7f, false};
  /// The interface's click: heard as if at the listener, and also while the run is paused.
  AudioSourceTemplate interfaceSourceTemplate{{false, 1, 1, 0, true}, 0.5f, false};
  /// The node the game is heard from (the gameplay camera); none: the scene's origin.
  NodeRef listener;
  /// Forward speed (units/s) at which a loop that follows speed plays at its own pitch.
  float loopReferenceSpeed = 20.0f;
  /// Lowest and highest pitch a speed gives such a loop.
  Vec2 loopPitchRange{0.7f, 1.6f};

  MusicType currentMusicType = MusicType::Gameplay;

  /// Makes the music and effect sources from the audio module and installs this controller as
  /// the game's sound player. Once; a second call does nothing.
  void Setup();

  void PlaySound(SoundType type, const Vec3& position) override;
  void PlaySound(SoundType type, const Vec3& position, int id) override;
  void StopSound(SoundType type, int id) override;
  void SetLoopSpeed(SoundType type, int id, float speed) override;
  void SetListenerPaused(bool paused) override;
  void PlayMusic(MusicType music) override;
  /// Switches to `music` even when it is the current one (music switched back on).
  void RestartMusic(MusicType music);
  void StopAllMusic();

  /// Applies the settings' switches and volumes, the listener's place and the back end's frame.
  void OnFrame() override;
  void OnDestroy() override;
  /// A scene torn down with its engine destroys its components without OnDestroy; the click
  /// subscription lives in every button's shared event and must not outlive this controller.
  ~SceneAudioController() override;

  /// The pool of a kind; nullptr when the sound table has no row for it.
  const SoundPool* Pool(SoundType type) const;
  AudioSourceId GameplayIntroMusicSource() const { return gameplayIntroMusicSource_; }
  AudioSourceId GameplayMusicSource() const { return gameplayMusicSource_; }
  AudioSourceId MenuMusicSource() const { return menuMusicSource_; }
  AudioSourceId ButtonClickSource() const { return buttonClickSource_; }

 private:
  AudioClipId Clip(const std::string& name);
  AudioSourceId MakeSource(std::string name, const AudioSourceTemplate& source, const std::string& clip, bool loop);
  AudioSourceId LoopSource(SoundType type, int id, std::string_view caller);
  void SwitchMusic(MusicType music);
  void ApplyVolumes();
  /// The click of a button, restarted when clicks come faster than it lasts.
  void PlayButtonClick();

  std::map<SoundType, SoundPool> soundsData_;
  std::map<std::string, AudioClipId> clips_;
  AudioSourceId gameplayIntroMusicSource_;
  AudioSourceId gameplayMusicSource_;
  AudioSourceId menuMusicSource_;
  AudioSourceId buttonClickSource_;
  std::array<bool, kSoundTypeCount> reportedMissing_{};
  bool isSetUp_ = false;
  float appliedEffectsVolume_ = -1.0f;
  float appliedMusicVolume_ = -1.0f;
  EventToken backgroundToken_ = 0;
  bool subscribedToBackground_ = false;
  EventToken buttonClickToken_ = 0;
};

/// Registers the SceneAudioController, read from its field table.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace gv
