#include "course/scenery/MaterialChecker.h"

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "course/streaming/EnvironmentController.h"

namespace gv {

void MaterialChecker::OnFrame() {
  if (!run) return;
  run = false;
  EnvironmentController* course = EnvironmentController::Shared();
  if (course == nullptr) {
    DevLog::Error(GetNode().Name(), "MaterialChecker found no course to set textures on");
    return;
  }
  if (mats.size() != tex.size()) DevLog::Error(GetNode().Name(), "MaterialChecker lists differ in length; the extra entries are ignored");
  for (size_t i = 0; i < mats.size() && i < tex.size(); ++i) course->materialTextures[mats[i]] = tex[i];
}

}  // namespace gv
