/*
 * Routes a skater's overlaps with trigger volumes by the volume's tag. OnEnter starts the matching
 * reaction: a crash, a loop, a quarter pipe or a restarted tutorial step. OnStay repeats only the
 * quarter pipe check. The functions keep no state of their own; what lasts is held by the mover,
 * the driver and the scene.
 */
#include "run/skater/CourseContacts.h"

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Scene.h"
#include "course/pieces/Loop.h"
#include "run/control/SceneController.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"
#include "tutorial/TutorialErrorSensor.h"
#include "tutorial/TutorialRun.h"

namespace gv {

namespace {
// Water and lose zones end a run as a crash into an obstacle does: the skater falls.
}  // namespace

bool CourseContacts::OnEnter(BoxVolume& trigger, const Skater& skater) {
  SkaterMover& mover = skater.mover;
  const std::string& tag = trigger.tag;
  if (tag == "Obj_Water") {
    SplashInto(trigger, skater);
  } else if (tag == "Obj_Lose") {
    skater.driver.Lose(SkaterDriver::kLoseCrash);
  } else if (tag == "T_Loop") {
    // The tag alone is not enough: the Loop comes from the trigger's own node. Without one the
    // contact is logged but still counts as handled, so OnEnter returns true.
    if (Loop* loop = trigger.GetNode().GetComponent<Loop>()) {
      mover.EnterLoop(*loop);
    } else {
      DevLog::Error(trigger.GetNode().Name(), "a \"T_Loop\" volume has no Loop on its node; not ridden");
    }
  } else if (tag == "T_Quarter_Pipe") {
    EnterQuarterPipe(trigger, mover);
  } else if (tag == "Tutorial_Error") {
    RestartTutorialStep(trigger);
  } else {
    return false;
  }
  return true;
}

void CourseContacts::OnStay(BoxVolume& trigger, SkaterMover& mover) {
  // Lets a skater who could not start the pipe on entering, because it was still riding another,
  // start it on a later step inside the volume.
  if (trigger.tag == "T_Quarter_Pipe") EnterQuarterPipe(trigger, mover);
}

void CourseContacts::EnterQuarterPipe(const BoxVolume& trigger, SkaterMover& mover) {
  // OnStay can bring the same pipe here again and again; this test keeps a ride under way from
  // being started over.
  if (!mover.RidesQuarterPipe()) mover.HandleQuaterPipe(trigger);
}

void CourseContacts::SplashInto(BoxVolume& water, const Skater& skater) {
  // Taken before the crash: a shield revives at once, moving the skater and relaying the course
  // (this water with it).
  const Vec3 body = skater.mover.BodyPosition();
  const Vec3 surface{body.x, water.WorldBounds().Max().y, body.z};
  // Held as references to be asked again, not as plain pointers: Lose may remove either node, and
  // Get is tested for null before each use below.
  const NodeRef waterObject(&water.GetNode());
  const NodeRef splashParent(skater.node.Parent());

  SoundPlayer::Shared().PlaySound(SoundType::Land_Water, body);
  // The splash is spawned after the crash but at the surface point saved before it, so it appears
  // where the skater went in even if a revive has moved the body.
  skater.driver.Lose(SkaterDriver::kLoseCrash);
  if (Node* parent = splashParent.Get()) SpawnEffect(skater.waterSplash, *parent, surface);
  // Gone for whoever rides here next, also when a headstart or a shield kept this skater going.
  if (Node* splashed = waterObject.Get()) splashed->GetScene().Destroy(*splashed);
}

void CourseContacts::RestartTutorialStep(const BoxVolume& sensorVolume) {
  const auto* sensor = sensorVolume.GetNode().GetComponent<TutorialErrorSensor>();
  if (sensor == nullptr) {
    DevLog::Error(sensorVolume.GetNode().Name(), "a \"Tutorial_Error\" volume has no TutorialErrorSensor; ignored");
    return;
  }
  const SceneController* scenes = SceneController::Shared();
  // Both the scene controller and its tutorial may be absent, for example when a mistake zone is
  // met in an ordinary run; either way the contact is logged and nothing restarts.
  TutorialRun* tutorial = scenes != nullptr ? scenes->Tutorial() : nullptr;
  if (tutorial == nullptr) {
    DevLog::Error(sensorVolume.GetNode().Name(), "a tutorial mistake zone was touched outside a tutorial; ignored");
    return;
  }
  tutorial->ReviveTutorial(*sensor);
}

void CourseContacts::SpawnEffect(const TemplateRef& effect, Node& parent, const Vec3& position) {
  const Node* source = effect.Get();
  if (source == nullptr) return;
  Node& copy = parent.GetScene().Instantiate(*source, &parent);
  // Set in world space after parenting, so the effect lands on the point whatever the parent's own
  // position is.
  copy.SetWorldPosition(position);
}

}  // namespace gv
