/*
 * Turns requests for sounds and music into calls on the audio device, gated by the player's
 * settings. Setup builds the sources from the audio module, then installs the controller as the
 * SoundPlayer that the run calls. Effects go through a map from sound kind to a pool of sources,
 * where one-shots take turns and loops name their source by id. OnFrame does nothing until Setup
 * has run; after that it pushes changed volumes and the listener's pose to the device before
 * updating it. OnDestroy and the destructor share the click token, so that subscription is dropped
 * only once.
 */
#include "audio/SceneAudioController.h"

#include <algorithm>
#include <cmath>

#include "audio/GameClips.h"
#include "audio/RunActivity.h"
#include "core/audio/AudioDevice.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/templates/ComponentRegistry.h"
#include "core/ui/UiButton.h"
#include "persistence/SettingsData.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// Indexed by the numeric value of SoundType, so the order must follow the enum. A surplus name
// does not compile, but a missing one leaves an empty string at the end.
constexpr std::string_view kSoundTypeNames[kSoundTypeCount] = {
    "Collect_Powerup", "Collect_Coin", "Ollie_Floor", "Ollie_Rail", "Grind_Loop", "Crash",
    "Travel_Loop",     "Land_Floor",   "Land_Rail",   "Land_Water", "Kick_Flip",  "Start_Kick",
    "Powerup_Ending"};

std::string_view NameOf(SoundType type) { return kSoundTypeNames[static_cast<size_t>(type)]; }

// The cached lookup; its reset runs with every other shared slot when the engine goes away.
struct CachedAudioController {
  CompRef<SceneAudioController> ref;
};

}  // namespace

// The slot, not the static storage, decides whether the cache counts. Once the slot has been
// emptied, the next call clears the old reference before installing the storage again, so a
// controller from an earlier engine is not looked up. A failed search is not cached: each further
// call searches and logs again.
SceneAudioController* SceneAudioController::Shared() {
  static CachedAudioController storage;
  CachedAudioController* cache = SharedSlot<CachedAudioController>::Get();
  if (cache == nullptr) {
    storage.ref = {};
    SharedSlot<CachedAudioController>::Install(&storage);
    cache = &storage;
  }
  if (SceneAudioController* found = cache->ref.Get()) return found;
  if (Engine::HasCurrent()) {
    if (auto* found = Engine::Current().GetScene().FindFirst<SceneAudioController>(true)) {
      cache->ref = CompRef<SceneAudioController>(found);
      return found;
    }
  }
  DevLog::Error("Setup error", "the scene has no SceneAudioController");
  return nullptr;
}

// Makes each named clip at most once, so all sources of a pool share one clip id.
AudioClipId SceneAudioController::Clip(const std::string& name) {
  if (auto known = clips_.find(name); known != clips_.end()) return known->second;
  AudioClipId id;
  if (std::optional<AudioClip> clip = GameClips::Make(name)) {
    id = AudioDevice::Shared().AddClip(std::move(*clip));
  } else {
    DevLog::Error("sound", "clip \"" + name + "\" is not one the game makes; its sources stay silent");
  }
  // Failures are stored too, as a default id. A bad name is therefore logged once, however many
  // sources ask for it.
  clips_[name] = id;
  return id;
}

// The loop flag comes from the caller and source.loop is not read here, so a sound row can decide
// looping for itself. Volume is not set here either; ApplyVolumes does that.
AudioSourceId SceneAudioController::MakeSource(std::string name, const AudioSourceTemplate& source,
                                               const std::string& clip, bool loop) {
  AudioBackend& device = AudioDevice::Shared();
  const AudioSourceId id = device.CreateSource(std::move(name), source.settings);
  device.SetClip(id, Clip(clip));
  device.SetLoop(id, loop);
  return id;
}

void SceneAudioController::Setup() {
  if (isSetUp_) return;
  isSetUp_ = true;
  const AudioDataModule& module = ConstantsController::Shared().sound;
  gameplayIntroMusicSource_ =
      MakeSource("Gameplay Intro Music", nonLoopingMusicSourceTemplate, module.gameplayIntroMusicClip, true);
  gameplayMusicSource_ =
      MakeSource("Gameplay Music", musicSourceTemplate, module.gameplayMusicClip, musicSourceTemplate.loop);
  menuMusicSource_ = MakeSource("Menu Music", musicSourceTemplate, module.menuMusicClip, musicSourceTemplate.loop);
  // With no click clip named, there is neither a source nor a subscription, and buttonClickSource_
  // keeps its default id. The handler captures this, so it has to be unsubscribed before the
  // controller is gone.
  if (!module.buttonClickClip.empty()) {
    buttonClickSource_ = MakeSource("Button Click", interfaceSourceTemplate, module.buttonClickClip, false);
    buttonClickToken_ = UiButton::AnyClicked().Subscribe([this] { PlayButtonClick(); });
  }
  for (const SoundSetup& row : module.soundSetups) {
    SoundPool pool;
    pool.row = row;
    for (int i = 0; i < row.maxSourceCount; ++i) {
      pool.sources.push_back(
          MakeSource(std::string(NameOf(row.type)) + " " + std::to_string(i), soundSourceTemplate, row.clip, row.loop));
    }
    soundsData_[row.type] = std::move(pool);  // a later row of the same kind replaces the earlier
  }
  if (Engine::HasCurrent()) {
    Input& input = Engine::Current().GetInput();
    // The event reports changes only, so the present state is applied by hand first. Otherwise a
    // game set up while in the background would not be suspended until the next change.
    AudioDevice::Shared().SetSuspended(input.InBackground());
    backgroundToken_ = input.BackgroundChanged.Subscribe([](bool background) {
      AudioDevice::Shared().SetSuspended(background);
    });
    subscribedToBackground_ = true;
  }
  // Must follow the creation of all sources: ApplyVolumes acts only when a setting's value
  // changes, so a source made later would miss the current volume. The applied values start at -1,
  // outside the clamped 0 to 1, which forces this first pass.
  ApplyVolumes();
  SoundPlayer::Install(this);
}

SceneAudioController::~SceneAudioController() {
  if (buttonClickToken_ != 0) UiButton::AnyClicked().Unsubscribe(buttonClickToken_);
}

// Zeroing the click token tells the destructor that the work is done. The background event belongs
// to the engine's input, so it is touched only while an engine exists.
void SceneAudioController::OnDestroy() {
  SoundPlayer::Uninstall(this);
  if (buttonClickToken_ != 0) UiButton::AnyClicked().Unsubscribe(buttonClickToken_);
  buttonClickToken_ = 0;
  if (subscribedToBackground_ && Engine::HasCurrent()) {
    Engine::Current().GetInput().BackgroundChanged.Unsubscribe(backgroundToken_);
  }
}

const SceneAudioController::SoundPool* SceneAudioController::Pool(SoundType type) const {
  const auto found = soundsData_.find(type);
  return found != soundsData_.end() ? &found->second : nullptr;
}

// One-shots need both the Sound setting and a skater who is running; with no RunActivity installed
// they stay silent.
void SceneAudioController::PlaySound(SoundType type, const Vec3& position) {
  if (!SettingsData::Shared()->Sound.Value()) return;
  const RunActivity* run = RunActivity::Shared();
  if (run == nullptr || !run->IsSkaterRunning()) return;
  const auto found = soundsData_.find(type);
  if (found == soundsData_.end()) {
    // The flag for a kind is shared with LoopSource, so whichever of the two reports first
    // silences the other for that kind.
    if (!reportedMissing_[static_cast<size_t>(type)]) {
      reportedMissing_[static_cast<size_t>(type)] = true;
      DevLog::Error("sound", "the sound table has no row for " + std::string(NameOf(type)) + "; it stays silent");
    }
    return;
  }
  SoundPool& pool = found->second;
  // The index moves on before use. A pool of three plays sources 1, 2, 0, 1 and so on; a pool of
  // one stays at 0.
  pool.currentSourceIndex = (pool.currentSourceIndex + 1) % static_cast<int>(pool.sources.size());
  const AudioSourceId source = pool.sources[static_cast<size_t>(pool.currentSourceIndex)];
  AudioBackend& device = AudioDevice::Shared();
  device.SetPosition(source, position);
  // Only the source whose turn it is gets tried, even if another is idle. When it is busy, the
  // sound it is still playing has already been moved to the new position.
  if (!device.IsPlaying(source)) device.Play(source);
}

// Looks up a source by id without touching the pool's turn. An unknown kind or an id outside the
// pool gives a default id, which callers must test with IsValid.
AudioSourceId SceneAudioController::LoopSource(SoundType type, int id, std::string_view caller) {
  const auto found = soundsData_.find(type);
  if (found == soundsData_.end() || id < 0 || id >= static_cast<int>(found->second.sources.size())) {
    // Rivals ask for loops on sources of their own, which the pools need not have: not a fault.
    if (!reportedMissing_[static_cast<size_t>(type)]) {
      reportedMissing_[static_cast<size_t>(type)] = true;
      DevLog::Trace("sound: " + std::string(caller) + " of " + std::string(NameOf(type)) + " on source " +
                    std::to_string(id) + ", which its pool does not have, stays silent");
    }
    return {};
  }
  return found->second.sources[static_cast<size_t>(id)];
}

// Unlike the one-shot overload, this does not ask RunActivity, so loops are not tied to the
// player's own run. Repeated calls move the source without restarting it.
void SceneAudioController::PlaySound(SoundType type, const Vec3& position, int id) {
  if (!SettingsData::Shared()->Sound.Value()) return;
  const AudioSourceId source = LoopSource(type, id, "PlaySound");
  if (!source.IsValid()) return;
  AudioBackend& device = AudioDevice::Shared();
  device.SetPosition(source, position);
  if (!device.IsPlaying(source)) device.Play(source);
}

void SceneAudioController::StopSound(SoundType type, int id) {
  if (!SettingsData::Shared()->Sound.Value()) return;
  const AudioSourceId source = LoopSource(type, id, "StopSound");
  if (source.IsValid() && AudioDevice::Shared().IsPlaying(source)) AudioDevice::Shared().Stop(source);
}

void SceneAudioController::SetLoopSpeed(SoundType type, int id, float speed) {
  const AudioSourceId source = LoopSource(type, id, "SetLoopSpeed");
  if (!source.IsValid() || loopReferenceSpeed <= 0.0f) return;
  // With the defaults, speed 30 gives 30 / 20 = 1.5. Speed 10 gives 0.5, raised to 0.7, and speed
  // 40 gives 2.0, lowered to 1.6.
  AudioDevice::Shared().SetPitch(source, std::clamp(speed / loopReferenceSpeed, loopPitchRange.x, loopPitchRange.y));
}

void SceneAudioController::PlayButtonClick() {
  if (!SettingsData::Shared()->Sound.Value() || !buttonClickSource_.IsValid()) return;
  AudioBackend& device = AudioDevice::Shared();
  if (device.IsPlaying(buttonClickSource_)) device.Stop(buttonClickSource_);
  device.Play(buttonClickSource_);
}

void SceneAudioController::SetListenerPaused(bool paused) { AudioDevice::Shared().SetListenerPaused(paused); }

// Asking for the current kind is ignored, so callers may repeat a request without disturbing the
// music. While Music is off, currentMusicType is not updated either.
void SceneAudioController::PlayMusic(MusicType music) {
  if (!SettingsData::Shared()->Music.Value() || music == currentMusicType) return;
  SwitchMusic(music);
}

void SceneAudioController::RestartMusic(MusicType music) {
  if (!SettingsData::Shared()->Music.Value()) return;
  SwitchMusic(music);
}

void SceneAudioController::SwitchMusic(MusicType music) {
  AudioBackend& device = AudioDevice::Shared();
  if (music == MusicType::Menu) {
    device.Stop(gameplayIntroMusicSource_);
    device.Play(menuMusicSource_);
  } else {
    device.Play(gameplayIntroMusicSource_);
    device.Stop(menuMusicSource_);
  }
  currentMusicType = music;
}

// Leaves currentMusicType as it was, so PlayMusic ignores a request for that same kind afterwards;
// RestartMusic is the way to bring it back.
void SceneAudioController::StopAllMusic() {
  AudioBackend& device = AudioDevice::Shared();
  for (const AudioSourceId source : {gameplayIntroMusicSource_, gameplayMusicSource_, menuMusicSource_}) {
    device.Stop(source);
  }
}

// Runs every frame, but reaches the sources only when an effective volume differs from the one
// last applied. A switched-off setting counts as volume 0, so sources already playing go silent
// without being stopped.
void SceneAudioController::ApplyVolumes() {
  const SettingsData& settings = *SettingsData::Shared();
  const float effects = settings.Sound.Value() ? std::clamp(settings.SoundVolume.Value(), 0.0f, 1.0f) : 0.0f;
  const float music = settings.Music.Value() ? std::clamp(settings.MusicVolume.Value(), 0.0f, 1.0f) : 0.0f;
  AudioBackend& device = AudioDevice::Shared();
  if (effects != appliedEffectsVolume_) {
    appliedEffectsVolume_ = effects;
    for (const auto& [type, pool] : soundsData_) {
      for (const AudioSourceId source : pool.sources) {
        // Three factors multiply: a setting of 0.5, a row default of 0.8 and a template volume of
        // 1.0 give 0.4.
        device.SetVolume(source, effects * pool.row.defaultVolume * soundSourceTemplate.volume);
      }
    }
    if (buttonClickSource_.IsValid()) device.SetVolume(buttonClickSource_, effects * interfaceSourceTemplate.volume);
  }
  if (music != appliedMusicVolume_) {
    appliedMusicVolume_ = music;
    device.SetVolume(gameplayIntroMusicSource_, music * nonLoopingMusicSourceTemplate.volume);
    device.SetVolume(gameplayMusicSource_, music * musicSourceTemplate.volume);
    device.SetVolume(menuMusicSource_, music * musicSourceTemplate.volume);
  }
}

void SceneAudioController::OnFrame() {
  if (!isSetUp_) return;
  ApplyVolumes();
  AudioBackend& device = AudioDevice::Shared();
  // The up direction is taken from the node, so a tilted camera tilts the listener too. Without a
  // node the device keeps the listener pose it had.
  if (const Node* ears = listener.Get()) {
    device.SetListener(ears->WorldPosition(), ears->Forward(), ears->TransformDirection(Vec3::Up()));
  }
  device.Update(Engine::Current().GetTime().FrameTime());
}

const FieldTable<AudioSourceTemplate>& AudioSourceTemplate::Fields() {
  static const FieldTable<AudioSourceSettings> heard{
      Field("spatial", &AudioSourceSettings::spatial),
      Field("referenceDistance", &AudioSourceSettings::referenceDistance, Range{0.01, 10000.0}),
      Field("maxDistance", &AudioSourceSettings::maxDistance, Range{0.01, 10000.0}),
      Field("rolloff", &AudioSourceSettings::rolloff, Range{0.0, 100.0}),
      Field("ignoresListenerPause", &AudioSourceSettings::ignoresListenerPause),
  };
  static const FieldTable<AudioSourceTemplate> table{
      Field(&AudioSourceTemplate::settings, heard),
      Field("volume", &AudioSourceTemplate::volume, Range{0.0, 1.0}),
      Field("loop", &AudioSourceTemplate::loop),
  };
  return table;
}

namespace {
/// A source template written as an object under its field's name.
void ReadSourceTemplate(const nlohmann::json& j, std::string_view name, AudioSourceTemplate& out, ReadContext& ctx) {
  // A template without its member in the data keeps the defaults given in the class.
  if (const nlohmann::json* object = FieldReader::Member(j, name)) AudioSourceTemplate::Fields().Read(*object, out, ctx);
}
}  // namespace

const FieldTable<SceneAudioController>& SceneAudioController::Fields() {
  static const FieldTable<SceneAudioController> table{
      Field("soundSourceTemplate", &SceneAudioController::soundSourceTemplate, &ReadSourceTemplate),
      Field("musicSourceTemplate", &SceneAudioController::musicSourceTemplate, &ReadSourceTemplate),
      Field("nonLoopingMusicSourceTemplate", &SceneAudioController::nonLoopingMusicSourceTemplate, &ReadSourceTemplate),
      Field("interfaceSourceTemplate", &SceneAudioController::interfaceSourceTemplate, &ReadSourceTemplate),
      Field("listener", &SceneAudioController::listener),
      Field("loopReferenceSpeed", &SceneAudioController::loopReferenceSpeed, Range{0.1, 1000.0}),
      Field("loopPitchRange", &SceneAudioController::loopPitchRange, Range{0.1, 4.0}),
  };
  return table;
}

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<SceneAudioController>(); }

}  // namespace gv
