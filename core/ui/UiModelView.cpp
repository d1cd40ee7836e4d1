/*
 * Disables the bound camera at start; without one, nothing happens.
 */
#include "core/ui/UiModelView.h"

#include "core/graphics/Camera.h"

namespace gv {

void UiModelView::OnStart() {
  if (Camera* own = camera.Get()) own->SetEnabled(false);
}

}  // namespace gv
