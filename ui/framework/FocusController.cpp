/*
 * Moves a highlight between the open menus' widgets with a gamepad and clicks the highlighted one.
 * Direction data from the pad sets controllerOffset and may move the focus at once; the per-frame
 * update then repeats the move while the push is held and animates the widgets.
 * controllerInputState links the two: None accepts a new push, InputMoved waits out the first
 * delay, InputRepeat waits out the shorter-lived steps after it. Initialize comes first, and the
 * widget list must be refreshed as screens change.
 */
#include "ui/framework/FocusController.h"

#include <algorithm>
#include <cmath>

#include "core/engine/LazyShared.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/GamepadInputController.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

namespace {

/// A widget in line with the focused one (within half its own size off the axis) always wins
/// over one far off it.
constexpr float kOffAxisPenalty = 200.0f;
/// How far the focused widget leans toward a push too small to move the focus, layout units.
constexpr float kLean = 40.0f;
constexpr float kFocusedScale = 1.2f;
constexpr float kPushToMove = 0.5f;
constexpr float kStickAtRest = 0.001f;

}  // namespace

FocusController& FocusController::Shared() { return *LazyShared<FocusController>::Get(); }

void FocusController::Unsubscribe() {
  // Zero tokens mean nothing is subscribed, so the pad is left untouched.
  if (directionToken_ == 0 && selectToken_ == 0) return;
  GamepadInputController& pad = GamepadInputController::Shared();
  pad.GamepadDidRecieveDirectionData.Unsubscribe(directionToken_);
  pad.GamepadSelectTapped.Unsubscribe(selectToken_);
  directionToken_ = selectToken_ = 0;
}

void FocusController::Initialize(MenuController* menu) {
  // Without this, a second Initialize would leave two handlers and each push or tap would be
  // handled twice.
  Unsubscribe();
  menuController = menu;
  GamepadInputController& pad = GamepadInputController::Shared();
  directionToken_ = pad.GamepadDidRecieveDirectionData.Subscribe([this](Vec2 v) { GamepadDidRecieveDirectionData(v); });
  pad.Initialize();
  selectToken_ = pad.GamepadSelectTapped.Subscribe([this] { GamepadSelectTapped(); });
}

void FocusController::SetFocusedView(FocusableView* view) {
  // The old view is told first, so two views are not marked focused together. Passing nullptr just
  // clears the focus.
  if (FocusableView* old = focusedView_.Get(); old != nullptr && old != view) old->SetFocused(false);
  focusedView_ = CompRef<FocusableView>(view);
  if (view != nullptr) view->SetFocused(true);
}

void FocusController::UpdateFrame() {
  GamepadInputController::Shared().UpdateFrame();
  const float frameTime = Time::Shared().DeltaTime();
  AnimateViews(frameTime);
  if (controllerInputState != ControllerInputState::InputMoved &&
      controllerInputState != ControllerInputState::InputRepeat) {
    return;
  }
  controllerInputTimer -= frameTime;
  if (controllerInputTimer > 0.0f) return;
  // The direction is read afresh from the latest offset, so a stick swung from right to up while
  // held repeats upward.
  if (MoveFocus(GetDirection({controllerOffset.x, controllerOffset.y}))) {
    controllerInputTimer = ControllerInputRepeatInterval;
    controllerInputState = ControllerInputState::InputRepeat;
  } else {
    // With nowhere to go, the repeat ends. The focused widget can then lean toward the push, and
    // the next direction data strong enough tries to move again.
    controllerInputState = ControllerInputState::None;
  }
}

void FocusController::AnimateViews(float frameTime) {
  // Shares of the remaining way covered this frame: at 0.05 s, settle is 0.3 and grow 0.6. The
  // clamp holds them at 1 on long frames, so a widget does not overshoot its target.
  const float settle = Clamp01(frameTime * 6.0f);
  const float grow = Clamp01(frameTime * 12.0f);
  const FocusableView* focused = focusedView_.Get();
  for (FocusableView* view : CurrentFocusableViews) {
    RectTransform* rect = view->rectTransform.Get();
    if (rect == nullptr || !view->IsActiveAndEnabled()) continue;
    Vec3 target = view->startPosition;
    Vec3 scaleTarget = view->startScale;
    float scaleBlend = settle;
    if (view == focused) {
      if (controllerInputState == ControllerInputState::None) {
        // An offset of 0.3 to the right leans the widget 12 layout units that way. While a move is
        // being repeated there is no lean.
        target += Vec3{controllerOffset.x, controllerOffset.y, 0} * kLean;
      }
      scaleTarget = view->startScale * kFocusedScale;
      scaleBlend = grow;
    }
    rect->anchoredPosition = {MoveTowardByFactor(rect->anchoredPosition.x, target.x, settle),
                              MoveTowardByFactor(rect->anchoredPosition.y, target.y, settle)};
    Node& node = view->GetNode();
    const Vec3 scale = node.LocalScale();
    // Depth keeps its scale: hit tests invert the widget's placement, which a flat scale would
    // make singular.
    node.SetLocalScale({MoveTowardByFactor(scale.x, scaleTarget.x, scaleBlend),
                        MoveTowardByFactor(scale.y, scaleTarget.y, scaleBlend), scale.z});
  }
}

void FocusController::GamepadDidRecieveDirectionData(Vec2 v) {
  controllerOffset = {v.x, v.y, 0};
  // Both axes must be near zero to end a repeat; easing the stick back to 0.3 does not. After the
  // reset, a new push moves at once instead of waiting for the timer.
  if (std::fabs(v.x) < kStickAtRest && std::fabs(v.y) < kStickAtRest) controllerInputState = ControllerInputState::None;
  if (controllerInputState == ControllerInputState::None && v.Length() > kPushToMove) {
    if (MoveFocus(GetDirection(v))) {
      controllerInputTimer = ControllerInputRepeatDelay;
      controllerInputState = ControllerInputState::InputMoved;
    }
  }
}

void FocusController::GamepadSelectTapped() {
  FocusableView* view = focusedView_.Get();
  if (view == nullptr) return;
  if (UiButton* button = view->GetNode().GetComponent<UiButton>()) button->Click();
}

FocusController::FocusChangeDirection FocusController::GetDirection(Vec2 v) {
  // The stronger axis wins and a tie counts as vertical: (0.5, 0.5) gives Up.
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? FocusChangeDirection::Right : FocusChangeDirection::Left;
  return v.y > 0 ? FocusChangeDirection::Up : FocusChangeDirection::Down;
}

Vec3 FocusController::GetGlobalCenter(const RectTransform& rect) { return rect.WorldCenter(); }

std::vector<FocusableView*> FocusController::CombineLists(const std::vector<FocusableView*>& a,
                                                          const std::vector<FocusableView*>& b) {
  std::vector<FocusableView*> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

bool FocusController::MoveFocus(FocusChangeDirection direction) {
  // From the first attempted move on, RefreshFocusItems keeps something focused; before that it
  // only gathers the views.
  active = true;
  if (CurrentFocusableViews.empty()) return false;
  FocusableView* focused = focusedView_.Get();
  // The first push just shows where the focus is. Returning false keeps the caller from starting
  // the repeat timer.
  if (focused == nullptr) {
    SetFocusedView(currentDefaultFocusableView != nullptr ? currentDefaultFocusableView : CurrentFocusableViews.front());
    return false;
  }
  if (CurrentFocusableViews.size() == 1) {
    SetFocusedView(CurrentFocusableViews.front());
    return false;
  }
  const RectTransform* from = focused->rectTransform.Get();
  if (from == nullptr) return false;
  const Vec3 c = GetGlobalCenter(*from);
  std::vector<FocusPriority> candidates;
  for (FocusableView* view : CurrentFocusableViews) {
    const RectTransform* rect = view->rectTransform.Get();
    if (rect == nullptr) continue;
    const Vec3 p = GetGlobalCenter(*rect);
    float a = c.x - p.x;
    float b = c.y - p.y;
    // Differences run from the candidate to the focused widget, so a > 0 means the candidate lies
    // to the left and b < 0 means it lies above. The focused widget itself gives 0 and 0 and drops
    // out.
    const bool onSide = (direction == FocusChangeDirection::Left && a > 0) ||
                        (direction == FocusChangeDirection::Right && a < 0) ||
                        (direction == FocusChangeDirection::Up && b < 0) ||
                        (direction == FocusChangeDirection::Down && b > 0);
    if (!onSide || !view->focusEnabled) continue;
    const bool vertical = direction == FocusChangeDirection::Up || direction == FocusChangeDirection::Down;
    // Going up, a candidate 100 wide, 60 to the side and 80 above scores 60 * 200 + 80 = 12080,
    // and loses to one 300 straight above, which scores 300.
    if (vertical && std::fabs(a) > rect->Width() * 0.5f) a *= kOffAxisPenalty;
    if (!vertical && std::fabs(b) > rect->Height() * 0.5f) b *= kOffAxisPenalty;
    candidates.push_back({std::fabs(a) + std::fabs(b), view});
  }
  // Equal scores keep list order, so the widget of the screen nearer the root wins a tie.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const FocusPriority& x, const FocusPriority& y) { return x.distance < y.distance; });
  for (const FocusPriority& candidate : candidates) {
    if (candidate.view != focused) {
      SetFocusedView(candidate.view);
      return true;
    }
  }
  return false;
}

// Call this again before a listed view is destroyed or right after: the list holds plain pointers,
// which AnimateViews follows every frame.
void FocusController::RefreshFocusItems() {
  CurrentFocusableViews.clear();
  MenuViewController* root = menuController != nullptr ? menuController->rootMenuViewController : nullptr;
  if (root == nullptr) return;
  currentDefaultFocusableView = root->GetLowestOpenMenu()->GetDefaultFocusedElement();
  // Walks from the root down the chain of open submenus, adding each screen's views and then those
  // of its popup. Screens underneath stay in the list, so their widgets can still be reached and
  // animated.
  for (MenuViewController* screen = root; screen != nullptr; screen = screen->openSubmenu.Get()) {
    CurrentFocusableViews = CombineLists(CurrentFocusableViews, screen->GetFocusableViews());
    if (screen->openPopupMenu != nullptr) {
      CurrentFocusableViews = CombineLists(CurrentFocusableViews, screen->openPopupMenu->GetFocusableViews());
    }
  }
  if (!active) return;
  if (CurrentFocusableViews.empty()) {
    SetFocusedView(nullptr);
    return;
  }
  FocusableView* focused = focusedView_.Get();
  // A focus that is still listed is kept, so opening a submenu does not by itself move it.
  // Otherwise the lowest open menu's default takes over, or the first listed view if it has none.
  if (focused == nullptr || std::find(CurrentFocusableViews.begin(), CurrentFocusableViews.end(), focused) ==
                                CurrentFocusableViews.end()) {
    SetFocusedView(currentDefaultFocusableView != nullptr ? currentDefaultFocusableView : CurrentFocusableViews.front());
  }
}

}  // namespace gv
