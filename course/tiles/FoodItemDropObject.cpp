/*
 * Sets the carrier's height each frame from the skater's distance to the drop point, and destroys
 * the carrier once its object is gone.
 */
#include "course/tiles/FoodItemDropObject.h"

#include <cmath>

#include "core/scene/Scene.h"
#include "course/RunContext.h"

namespace gv {

// Cubic in the distance: 30 units give 20, 15 give 2.5 and 0 gives 0, so the descent flattens out
// towards the drop point.
float FoodItemDropObject::CarrierHeight(float r) {
  const float k = std::fabs(r) / 30.0f;
  return k * k * k * 20.0f;
}

void FoodItemDropObject::OnFrame() {
  Node* dropped = droppedObject.Get();
  if (dropped == nullptr) {
    GetScene().Destroy(GetNode());
    return;
  }
  const CourseSkater* skater = RunContext::Shared().MainSkater();
  if (skater == nullptr) return;
  Node& carrier = GetNode();
  const float r = carrier.WorldPosition().z - objectDropZOffset - skater->Position().z;
  carrier.SetLocalPosition({0.0f, CarrierHeight(r), 0.0f});
  if (r >= 0.0f) {
    dropped->SetWorldPosition(carrier.WorldPosition());
  } else {
    // Past the drop point the carrier climbs again, because its height uses |r|; the object no
    // longer follows that and sits at its parent's origin.
    dropped->SetLocalPosition(Vec3::Zero());
  }
}

}  // namespace gv
