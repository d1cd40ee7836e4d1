#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "ui/framework/FocusableView.h"

namespace gv {

class MenuController;
class RectTransform;

/// Gamepad focus over the open screens: the stick or d-pad moves the focus to the nearest
/// focusable widget in its direction (widgets in the focused one's row or column first), a held
/// direction repeats after 0.44 s and then every 0.13 s, the focused widget leans toward a small
/// push and grows, and select presses its button. Dormant until the first stick move.
class FocusController {
 public:
  enum class FocusChangeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
  enum class ControllerInputState { None = 0, InputMoved = 1, InputRepeat = 2, Deactivated = 3 };

  struct FocusPriority {
    float distance;
    FocusableView* view;
  };

  static constexpr float ControllerInputRepeatDelay = 0.44f;     ///< s before a held direction repeats
  static constexpr float ControllerInputRepeatInterval = 0.13f;  ///< s between repeats

  static FocusController& Shared();

  FocusController() = default;
  FocusController(const FocusController&) = delete;
  FocusController& operator=(const FocusController&) = delete;
  /// The pad and this controller belong to the same game and go together, so the subscriptions
  /// are not undone on destruction.
  ~FocusController() = default;

  std::vector<FocusableView*> CurrentFocusableViews;
  FocusableView* currentDefaultFocusableView = nullptr;
  bool active = false;
  MenuController* menuController = nullptr;
  float controllerInputTimer = 0.0f;
  ControllerInputState controllerInputState = ControllerInputState::None;
  Vec3 controllerOffset;

  FocusableView* FocusedView() const { return focusedView_.Get(); }
  void SetFocusedView(FocusableView* view);

  void Initialize(MenuController* menu);
  void UpdateFrame();
  void RefreshFocusItems();
  bool MoveFocus(FocusChangeDirection direction);

  void GamepadDidRecieveDirectionData(Vec2 v);
  void GamepadSelectTapped();

  static FocusChangeDirection GetDirection(Vec2 v);
  static Vec3 GetGlobalCenter(const RectTransform& rect);
  static std::vector<FocusableView*> CombineLists(const std::vector<FocusableView*>& a,
                                                  const std::vector<FocusableView*>& b);

 private:
  void Unsubscribe();
  void AnimateViews(float frameTime);

  CompRef<FocusableView> focusedView_;
  EventToken directionToken_ = 0;
  EventToken selectToken_ = 0;
};

}  // namespace gv
