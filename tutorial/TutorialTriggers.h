#pragma once

#include <string_view>

#include "core/scene/Component.h"
#include "tutorial/TutorialState.h"

namespace gv {

/// An invisible marker on the tutorial course. While armed it watches, every frame, whether the
/// skater (who stays at z = 0) has passed it; then it tells the course controller above it which
/// marker was passed and is spent until the course re-arms it.
class TutorialTrigger : public Component {
 public:
  static constexpr uint32_t kHooks = kHookFrame;
  uint32_t Hooks() const override { return kHooks; }

  virtual TutorialMarker Marker() const = 0;

  bool IsArmed() const { return armed_; }
  void Arm() { armed_ = true; }

  void OnFrame() override;

 private:
  bool armed_ = true;
};

/// Base of the six marker kinds: one class per kind, so the course reads as what each marker asks.
template <typename Derived, TutorialMarker kMarker>
class TutorialTriggerOf : public TutorialTrigger {
 public:
  TutorialMarker Marker() const override { return kMarker; }
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

/// Before an obstacle: the step asks for the jump.
class TutorialJumpTrigger final : public TutorialTriggerOf<TutorialJumpTrigger, TutorialMarker::Jump> {
 public:
  static constexpr std::string_view kTypeName = "TutorialJumpTrigger";
};

/// Over a rail: the jump step asks for the slam onto it.
class TutorialSlamTrigger final : public TutorialTriggerOf<TutorialSlamTrigger, TutorialMarker::Slam> {
 public:
  static constexpr std::string_view kTypeName = "TutorialSlamTrigger";
};

/// In the air: the kick-flip step asks for the flip.
class TutorialSwipeTrigger final : public TutorialTriggerOf<TutorialSwipeTrigger, TutorialMarker::Swipe> {
 public:
  static constexpr std::string_view kTypeName = "TutorialSwipeTrigger";
};

/// In the air: the grab step asks for the swipe that grabs the board.
class TutorialGrabTrigger final : public TutorialTriggerOf<TutorialGrabTrigger, TutorialMarker::Grab> {
 public:
  static constexpr std::string_view kTypeName = "TutorialGrabTrigger";
};

/// On the way down: the grab step asks to let go. It fires only once the skater is below it.
class TutorialEndGrabTrigger final : public TutorialTriggerOf<TutorialEndGrabTrigger, TutorialMarker::EndGrab> {
 public:
  static constexpr std::string_view kTypeName = "TutorialEndGrabTrigger";
};

/// In the air: the manual step asks for the double tap.
class TutorialDoubleTapTrigger final
    : public TutorialTriggerOf<TutorialDoubleTapTrigger, TutorialMarker::DoubleTap> {
 public:
  static constexpr std::string_view kTypeName = "TutorialDoubleTapTrigger";
};

}  // namespace gv
