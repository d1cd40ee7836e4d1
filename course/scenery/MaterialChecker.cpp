/*
 * Clears the request before assigning, so each one gets a single pass; pairs beyond the shorter
 * list and drawers that resolve to null are skipped.
 */
#include "course/scenery/MaterialChecker.h"

#include "core/log/DevLog.h"
#include "core/scene/Node.h"

namespace gv {

void MaterialChecker::OnFrame() {
  if (!run) return;
  run = false;
  if (mats.size() != tex.size()) DevLog::Error(GetNode().Name(), "MaterialChecker lists differ in length; the extra entries are ignored");
  for (size_t i = 0; i < mats.size() && i < tex.size(); ++i) {
    if (MeshRenderer* renderer = mats[i].Get()) renderer->material.texture = tex[i];
  }
}

}  // namespace gv
