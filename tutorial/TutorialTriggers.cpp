#include "tutorial/TutorialTriggers.h"

#include "core/scene/Node.h"
#include "tutorial/TutorialEnvironmentController.h"

namespace gv {

void TutorialTrigger::OnFrame() {
  if (!armed_) return;
  const Vec3 position = GetNode().WorldPosition();
  if (!(position.z < 0.0f)) return;
  TutorialEnvironmentController* course = GetNode().GetComponentInParent<TutorialEnvironmentController>();
  if (course == nullptr) return;
  // Letting go of a grab is asked for only once the skater is on its way down past the marker.
  if (Marker() == TutorialMarker::EndGrab) {
    const CourseSkater* skater = course->Skater();
    if (skater == nullptr || !(skater->Position().y < position.y)) return;
  }
  armed_ = false;
  course->MarkerPassed.Raise(Marker());
}

}  // namespace gv
