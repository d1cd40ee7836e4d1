/*
 * Scrolls a column of rows through one value, scrollAmount, where 0 puts the first row's top at
 * the view's top. Each Step moves the content by its velocity or springs it back, places the rows,
 * then reads the pointer, so a drag shows on the next frame. While a drag is active it alone moves
 * the content within the limits, and the velocity it leaves behind drives the glide after release.
 */
#include "ui/framework/widgets/VerticalTableView.h"

#include <algorithm>
#include <cmath>

#include "core/input/Input.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"

namespace gv {

namespace {
/// How far past an end the content may be pushed, layout units.
constexpr float kMaxOverscroll = 1000.0f;
/// Overscroll at which a drag moves the content at half the finger's speed.
constexpr float kRubberBand = 40.0f;
}  // namespace

void VerticalTableView::Initialize() {
  rectTransform = CompRef<RectTransform>(GetNode().GetComponent<RectTransform>());
  ReloadItemsFromChildren();
}

// Destroys the rows' nodes as well as forgetting them, whereas ReloadItemsFromChildren only
// rebuilds the list.
void VerticalTableView::DeleteAllItems() {
  for (const CompRef<RectTransform>& item : items) {
    if (RectTransform* rect = item.Get()) GetScene().Destroy(rect->GetNode());
  }
  items.clear();
}

void VerticalTableView::ReloadItemsFromChildren() {
  items.clear();
  for (Node* child : GetNode().Children()) {
    if (RectTransform* rect = child->GetComponent<RectTransform>()) items.emplace_back(rect);
  }
}

float VerticalTableView::GetHeightOfItems() const {
  float height = 0.0f;
  int counted = 0;
  for (const CompRef<RectTransform>& item : items) {
    if (const RectTransform* rect = item.Get()) {
      // Padding counts only between rows that still resolve: three rows of 100 with padding 10
      // make 320.
      height += rect->Height() + (counted > 0 ? padding : 0.0f);
      ++counted;
    }
  }
  return height;
}

void VerticalTableView::OnFrame() {
  const Input& input = Input::Shared();
  Step(Time::Shared().DeltaTime(), input.PointerPressed(), input.PointerHeld(), input.PointerReleased(),
       input.PointerPosition());
}

void VerticalTableView::Step(float frameTime, bool pressed, bool held, bool released, Vec2 pointer) {
  const RectTransform* own = rectTransform.Get();
  if (own == nullptr) return;
  const float contentHeight = GetHeightOfItems();
  const float viewHeight = own->Height();
  Scroll(frameTime, contentHeight, viewHeight);
  LayOut(viewHeight);
  Drag(frameTime, pressed, held, released, pointer, contentHeight, viewHeight);
}

void VerticalTableView::Scroll(float frameTime, float contentHeight, float viewHeight) {
  if (contentHeight < viewHeight) {
    // Content that fits cannot stay scrolled. Centred, a height of 200 in a view of 500 gives
    // -150, so LayOut starts at 100 and the rows span 100 to -100.
    scrollAmount = centerWhenMinimalContent ? (contentHeight - viewHeight) * 0.5f : 0.0f;
    return;
  }
  // The scroll at which the last row's bottom meets the view's bottom.
  const float end = contentHeight - viewHeight;
  if (scrollAmount < -kMaxOverscroll || scrollAmount > end + kMaxOverscroll) {
    velocityY = 0.0f;
    scrollAmount = Clamp(scrollAmount, -kMaxOverscroll, end + kMaxOverscroll);
  }
  if (isInputActive) return;
  // Velocity is per frame, so it is added without frame time.
  scrollAmount += velocityY;
  const bool movingPastEdge = (velocityY < 0.0f && scrollAmount < 0.0f) || (velocityY > 0.0f && scrollAmount > end);
  if (movingPastEdge) {
    // Brakes harder beyond an edge: at velocity 50 and a 0.02 second frame it loses max(10, 6) =
    // 10. The fixed minimum lets it reach zero.
    velocityY = MoveTowards(velocityY, 0.0f, std::max(std::fabs(velocityY) * frameTime * 10.0f, frameTime * 300.0f));
  } else {
    velocityY = MoveTowardByFactor(velocityY, 0.0f, Clamp01(frameTime * 5.0f));
  }
  // The spring waits until the glide has almost stopped, so the two don't pull against each other.
  // From 100 units out, a 0.02 second frame brings it back by 20.
  if (std::fabs(velocityY) < 0.01f && (scrollAmount < 0.0f || scrollAmount > end)) {
    const float edge = scrollAmount < 0.0f ? 0.0f : end;
    const float distance = std::fabs(edge - scrollAmount);
    scrollAmount = MoveTowards(scrollAmount, edge, std::max(distance * frameTime * 10.0f, frameTime * 100.0f));
  }
}

void VerticalTableView::LayOut(float viewHeight) {
  // y runs down the column as the next row's top edge. In a view of 600 at scroll 0, rows of 100
  // with padding 10 get centres at 250 and 140.
  float y = scrollAmount + viewHeight * 0.5f;
  for (const CompRef<RectTransform>& item : items) {
    RectTransform* rect = item.Get();
    if (rect == nullptr) continue;
    y -= rect->Height() * 0.5f;
    rect->anchoredPosition.y = y;
    y -= rect->Height() * 0.5f + padding;
  }
}

void VerticalTableView::Drag(float frameTime, bool pressed, bool held, bool released, Vec2 pointer,
                             float contentHeight, float viewHeight) {
  const RectTransform* own = rectTransform.Get();
  const UiCanvas* canvas = UiCanvas::Of(GetNode());
  if (canvas == nullptr) return;
  const Vec2 local = canvas->PixelToLocal(*own, pointer);
  if (pressed) {
    // The press alone decides whether a drag starts; one that starts inside goes on when the
    // pointer leaves the rectangle.
    isInputActive = !limitArea || own->Rect().Contains(local);
    previousMousePosition = {local.x, local.y, 0};
  } else if (held && isInputActive) {
    const float delta = local.y - previousMousePosition.y;
    const float overscroll = std::max({-scrollAmount, scrollAmount - (contentHeight - viewHeight), 0.0f});
    // Past an end the divisor grows with the overscroll: at 40 units a movement of 10 scrolls 5,
    // at 120 only 2.5.
    const float step = delta / (overscroll / kRubberBand + 1.0f);
    scrollAmount += step;
    velocityY = std::fabs(step) > velocityY ? step : MoveTowards(velocityY, step, frameTime * 200.0f);
    previousMousePosition = {local.x, local.y, 0};
  }
  if (released) isInputActive = false;
}

}  // namespace gv
