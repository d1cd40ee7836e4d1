#include "run/ghost/GhostTrackRecorder.h"

#include "core/engine/LazyShared.h"
#include "run/skater/Player.h"

namespace gv {

GhostTrackRecorder& GhostTrackRecorder::Shared() { return *LazyShared<GhostTrackRecorder>::Get(); }

void GhostTrackRecorder::Begin(Player& skater) {
  End();
  track_ = {};
  skater_ = CompRef<Player>(&skater);
  // The skater counts a step's travel after it shifts the scene; the shift says how far it went.
  moveToken_ = skater.SceneShouldMove.Subscribe([this](Vec3 shift) {
    if (const Player* rider = skater_.Get()) track_.Add(*rider, rider->DistanceTraveled() - shift.z);
  });
}

void GhostTrackRecorder::End() {
  if (Player* skater = skater_.Get()) skater->SceneShouldMove.Unsubscribe(moveToken_);
  skater_ = {};
}

}  // namespace gv
