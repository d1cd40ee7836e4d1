#pragma once

#include <array>
#include <optional>

#include "core/engine/SharedSlot.h"
#include "core/math/Vec3.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// The two pieces of music: one while a run is played, one in the menus.
enum class MusicType { Gameplay = 0, Menu = 1 };

/// The sound effects the run asks for, at the places where they happen. The scene's audio
/// controller fulfils it; until one is installed a SoundRecorder answers, so a run without audio
/// (the simulator, tests) is silent but every request is still counted.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  /// A one-shot sound of the kind at a world position.
  virtual void PlaySound(SoundType type, const Vec3& position) = 0;
  /// Source `id` of the kind at a world position, started unless it already plays. Called every
  /// fixed step while a loop's condition holds, so the loop keeps playing and follows the skater.
  virtual void PlaySound(SoundType type, const Vec3& position, int id) = 0;
  virtual void StopSound(SoundType type, int id) = 0;
  /// The forward speed (units/s) of what source `id` of a loop follows: the rolling wheels sound
  /// higher the faster they turn.
  virtual void SetLoopSpeed(SoundType type, int id, float speed) = 0;
  /// The listener pause of the run's pause: every source holds while paused.
  virtual void SetListenerPaused(bool paused) = 0;
  /// Switches to that music; the piece already playing goes on where it is.
  virtual void PlayMusic(MusicType music) = 0;

  /// The installed player, or a recorder shared by everything that runs without one.
  static SoundPlayer& Shared();
  static void Install(SoundPlayer* player) { SharedSlot<SoundPlayer>::Install(player); }
  static void Uninstall(SoundPlayer* player) { SharedSlot<SoundPlayer>::Uninstall(player); }
};

/// Counts what was asked of it, per sound kind; plays nothing.
class SoundRecorder final : public SoundPlayer {
 public:
  struct Kind {
    int plays = 0;         ///< one-shot plays
    int loopStarts = 0;    ///< loop requests on a source that was not playing
    int stops = 0;         ///< stops of a playing loop
    bool looping = false;  ///< a loop source of this kind plays now
    Vec3 lastPosition;     ///< world position of the last request
    float lastSpeed = 0;   ///< the last loop speed, units/s
  };

  void PlaySound(SoundType type, const Vec3& position) override {
    Kind& kind = Record(type);
    ++kind.plays;
    kind.lastPosition = position;
  }
  void PlaySound(SoundType type, const Vec3& position, int /*id*/) override {
    Kind& kind = Record(type);
    if (!kind.looping) ++kind.loopStarts;
    kind.looping = true;
    kind.lastPosition = position;
  }
  void StopSound(SoundType type, int /*id*/) override {
    Kind& kind = Record(type);
    if (kind.looping) ++kind.stops;
    kind.looping = false;
  }
  void SetLoopSpeed(SoundType type, int /*id*/, float speed) override { Record(type).lastSpeed = speed; }
  void SetListenerPaused(bool paused) override { listenerPaused = paused; }
  void PlayMusic(MusicType music) override {
    if (!this->music || *this->music != music) ++musicChanges;
    this->music = music;
  }

  const Kind& Of(SoundType type) const { return kinds_[static_cast<size_t>(type)]; }
  bool listenerPaused = false;
  std::optional<MusicType> music;  ///< the music asked for last; none before the first request
  int musicChanges = 0;            ///< requests that changed the music

 private:
  Kind& Record(SoundType type) { return kinds_[static_cast<size_t>(type)]; }
  std::array<Kind, kSoundTypeCount> kinds_{};
};

inline SoundPlayer& SoundPlayer::Shared() {
  if (SoundPlayer* installed = SharedSlot<SoundPlayer>::Get()) return *installed;
  static SoundRecorder silent;
  return silent;
}

}  // namespace gv
