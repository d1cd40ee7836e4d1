/*
 * Lays items out in a row from a single scroll offset, which dragging, snapping and direct
 * selection all change. Each frame Step places the items first and handles the pointer afterwards,
 * so a drag shows on the next frame. Initialize must run before dragging can work, since it finds
 * the rectangle that presses are tested against.
 */
#include "ui/framework/widgets/CarrouselItemSelector.h"

#include <cmath>

#include "core/input/Input.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"

namespace gv {

void CarrouselItemSelector::Initialize() {
  rectTransform = CompRef<RectTransform>(GetNode().GetComponent<RectTransform>());
  ReloadItems();
}

// Takes a snapshot of the children, so call it again after adding or removing any; children
// without a RectTransform are left out.
void CarrouselItemSelector::ReloadItems() {
  items.clear();
  for (Node* child : GetNode().Children()) {
    if (RectTransform* rect = child->GetComponent<RectTransform>()) items.emplace_back(rect);
  }
}

float CarrouselItemSelector::ItemWidth(int index) const {
  const RectTransform* rect = items[static_cast<size_t>(index)].Get();
  return rect != nullptr ? rect->Width() : 0.0f;
}

// Sums centre-to-centre distances from item 0. With widths 100 and 200 and padding 20, item 1 lies
// at 60 + 110 = 170. An index past the end gives the last item's distance.
float CarrouselItemSelector::OffsetForItem(int index) const {
  float distance = 0.0f;
  for (int j = 0; j < index && j + 1 < static_cast<int>(items.size()); ++j) {
    distance += (ItemWidth(j) + padding) * 0.5f + (ItemWidth(j + 1) + padding) * 0.5f;
  }
  return distance;
}

int CarrouselItemSelector::NearestItem() const {
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(items.size()); ++i) {
    // The strict comparison lets the lower index win a tie. Items at 0 and 170 with offset -100
    // are 100 and 70 away, so item 1 is nearest.
    if (std::fabs(OffsetForItem(i) + offset) < std::fabs(OffsetForItem(nearest) + offset)) nearest = i;
  }
  return nearest;
}

// Jumps without a glide and notifies even when the index is already selected, unlike FocusOnItem.
void CarrouselItemSelector::SelectItem(int index) {
  offset = -OffsetForItem(index);
  selectedItem = index;
  if (delegate != nullptr) delegate->CarrouselItemSelectorChangedSelection(*this);
}

void CarrouselItemSelector::FocusOnItem(int index) {
  const bool changed = index != selectedItem;
  selectedItem = index;
  // The delegate runs before the jump, so it still sees the old offset.
  if (changed && delegate != nullptr) delegate->CarrouselItemSelectorChangedSelection(*this);
  offset = -OffsetForItem(index);
}

void CarrouselItemSelector::OnFrame() {
  const Input& input = Input::Shared();
  Step(Time::Shared().DeltaTime(), input.PointerPressed(), input.PointerHeld(), input.PointerReleased(),
       input.PointerPosition());
}

void CarrouselItemSelector::Step(float frameTime, bool pressed, bool held, bool released, Vec2 pointer) {
  if (items.empty()) return;
  // 1. Items side by side from the scroll offset.
  float x = offset;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) x += OffsetForItem(static_cast<int>(i)) - OffsetForItem(static_cast<int>(i) - 1);
    if (RectTransform* item = items[i].Get()) item->anchoredPosition.x = x;
  }
  // 2. The pointer drags the row.
  const RectTransform* own = rectTransform.Get();
  const UiCanvas* canvas = UiCanvas::Of(GetNode());
  if (own != nullptr && canvas != nullptr) {
    const Vec2 local = canvas->PixelToLocal(*own, pointer);
    if (pressed) {
      isInputActive = own->Rect().Contains(local);
      previousMousePosition = {local.x, local.y, 0};
    } else if (held && isInputActive) {
      offset += local.x - previousMousePosition.x;
      previousMousePosition = {local.x, local.y, 0};
    }
    if (released) isInputActive = false;
  }
  // 3. Never past the first or the last item.
  offset = Clamp(offset, -OffsetForItem(static_cast<int>(items.size()) - 1), 0.0f);
  // 4. Let go, it glides to the nearest item and selects it.
  if (!isInputActive) {
    const int nearest = NearestItem();
    // Selection changes as soon as the nearest item does, before the glide has ended.
    if (nearest != selectedItem) {
      selectedItem = nearest;
      if (delegate != nullptr) delegate->CarrouselItemSelectorChangedSelection(*this);
    }
    offset = MoveTowards(offset, -OffsetForItem(nearest), kSnapSpeed * frameTime);
  }
}

}  // namespace gv
