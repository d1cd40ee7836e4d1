#include "ui/framework/FocusableView.h"

#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiImage.h"

namespace gv {

void FocusableView::OnStart() {
  if (!rectTransform) rectTransform = CompRef<RectTransform>(GetNode().GetComponent<RectTransform>());
  if (!hasRestingPlacement) {
    hasRestingPlacement = true;
    if (const RectTransform* rect = rectTransform.Get()) {
      startPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    }
    startScale = GetNode().LocalScale();
  }
  SetFocused(false);
}

void FocusableView::SetFocused(bool focused) {
  if (UiImage* image = highlight.Get()) image->SetEnabled(focused);
}

}  // namespace gv
