#pragma once

#include <cstdint>

#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Slides a panel up into its place and fades it in whenever it appears (its node becomes active
/// again), so screens and popups arrive in a short motion rather than a cut. Needs a
/// RectTransform and a UiGroup on its node; the panel should not be a safe-area panel, whose
/// place the screen sets every frame.
class ScreenTransition final : public ComponentOf<ScreenTransition> {
 public:
  static constexpr std::string_view kTypeName = "ScreenTransition";
  static const FieldTable<ScreenTransition>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;

  float duration = 0.2f;        ///< seconds, > 0
  float slideDistance = 60.0f;  ///< layout units below its place that it starts from

  /// Starts the motion again from the beginning.
  void Play();
  /// Advances the motion by `frameTime` seconds.
  void Advance(float frameTime);
  bool IsPlaying() const { return elapsed_ < duration; }

  void OnStart() override;
  void OnFrame() override;

 private:
  Vec2 restingPosition_;
  float elapsed_ = 0.0f;
  int64_t lastFrame_ = -2;
};

}  // namespace gv
