#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/math/Vec3.h"

namespace gv {

/// What the states of a skater's animation state machine report back to the skater they animate
/// (the start, land, stumble and trick behaviours).
class SkaterStateListener {
 public:
  virtual ~SkaterStateListener() = default;
  /// The start animation has reached the state from which the skater may jump.
  virtual void OnStartStateEntered() = 0;
  /// A landing animation began: the combo is banked.
  virtual void OnLandStateEntered() = 0;
  virtual void OnStumbleStateEntered() = 0;
};

/// The skater's presentation as the simulation drives it: the character's and the board's
/// animation state machines (every parameter goes to both) and their rag dolls. The presentation
/// of the chosen character and board implements it; without one, HeadlessSkaterAnimations stands
/// in.
class SkaterAnimations {
 public:
  virtual ~SkaterAnimations() = default;

  virtual void SetAnimatorBool(std::string_view name, bool value) = 0;
  virtual void SetAnimatorInteger(std::string_view name, int value) = 0;
  virtual void SetAnimatorFloat(std::string_view name, float value) = 0;
  virtual void SetAnimatorTrigger(std::string_view name) = 0;
  virtual void ResetAnimatorTrigger(std::string_view name) = 0;
  /// Playback speed of both state machines: 0 holds them (the run's pause), 1 is normal.
  virtual void SetPlaybackSpeed(float speed) = 0;

  /// The character and board fall as rag dolls thrown with `velocity` (world units per second).
  virtual void EnableRagdoll(const Vec3& velocity) = 0;
  /// Back under animation control.
  virtual void DisableRagdoll() = 0;
  virtual bool IsRagdollActive() const = 0;
  /// Shifts every rag-doll body by `offset` (fallen skaters move with the scene).
  virtual void MoveRagdolls(const Vec3& offset) = 0;
  /// World position of the first body of the character's rag doll; none without a rag doll.
  virtual std::optional<Vec3> RagdollRootPosition() const = 0;

  /// Who hears the state behaviours; set by the skater in its Setup.
  virtual void SetStateListener(SkaterStateListener* listener) = 0;
};

/// The presentation of a skater without models or state machine assets (the simulator, tests):
/// it keeps the parameters it is given and plays a state machine of instant states, entering the
/// start state as soon as "Started" turns on and a landing as soon as "Midair" turns off. Rag
/// dolls have no bodies, so they fall nowhere.
class HeadlessSkaterAnimations final : public SkaterAnimations {
 public:
  void SetAnimatorBool(std::string_view name, bool value) override;
  void SetAnimatorInteger(std::string_view name, int value) override;
  void SetAnimatorFloat(std::string_view name, float value) override;
  void SetAnimatorTrigger(std::string_view name) override;
  void ResetAnimatorTrigger(std::string_view name) override;
  void SetPlaybackSpeed(float speed) override { playbackSpeed_ = speed; }
  void EnableRagdoll(const Vec3& velocity) override;
  void DisableRagdoll() override { ragdollActive_ = false; }
  bool IsRagdollActive() const override { return ragdollActive_; }
  void MoveRagdolls(const Vec3&) override {}
  std::optional<Vec3> RagdollRootPosition() const override { return std::nullopt; }
  void SetStateListener(SkaterStateListener* listener) override { listener_ = listener; }

  bool Bool(std::string_view name) const;
  int Integer(std::string_view name) const;
  float Float(std::string_view name) const;
  /// A trigger set and not yet cleared.
  bool Trigger(std::string_view name) const;
  float PlaybackSpeed() const { return playbackSpeed_; }
  const Vec3& RagdollVelocity() const { return ragdollVelocity_; }

 private:
  template <typename T>
  static T Find(const std::map<std::string, T, std::less<>>& values, std::string_view name) {
    auto it = values.find(name);
    return it != values.end() ? it->second : T{};
  }
  template <typename T>
  static void Store(std::map<std::string, T, std::less<>>& values, std::string_view name, T value);

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
  float playbackSpeed_ = 1.0f;
  bool ragdollActive_ = false;
  Vec3 ragdollVelocity_;
  SkaterStateListener* listener_ = nullptr;
};

}  // namespace gv
