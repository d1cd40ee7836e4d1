/*
 * Passes each engine hook on to the shared scene controller, looked up anew on every call; without
 * one the hook does nothing.
 */
#include "app/common/SceneDriver.h"

#include "run/control/SceneController.h"

namespace gv {

void SceneDriver::OnFixedStep() {
  if (SceneController* scene = SceneController::Shared()) scene->FixedUpdateFrame();
}

void SceneDriver::OnFrame() {
  if (SceneController* scene = SceneController::Shared()) scene->UpdateFrame();
}

void SceneDriver::OnLateFrame() {
  if (SceneController* scene = SceneController::Shared()) scene->LateUpdateFrame();
}

}  // namespace gv
