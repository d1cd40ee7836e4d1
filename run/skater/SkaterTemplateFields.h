#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gv {

class PlayerAnimations;
class ReadContext;
class RefVisitor;
class SkaterMover;
struct SkaterRig;

/// The authored fields every skater's template carries, the human skater's and the rivals' alike:
/// "useEnergy", "reportsMissions", node paths of the rig ("artPivot", "shadow", "trail",
/// "grindParticle", "stumbleParticle", "shieldNode", "railJumpAim", "aimProjector") and of the model roots
/// ("characterRoot", "boardRoot"), their state machines ("characterAnimatorController",
/// "boardAnimatorController"), and effect templates ("landingParticlePrefab",
/// "loseParticlePrefab").
void ReadSkaterFields(const nlohmann::json& j, ReadContext& ctx, SkaterMover& mover, SkaterRig& rig,
                      PlayerAnimations& animations);

/// Every scene reference those parts hold, for template copies.
void VisitSkaterRefs(RefVisitor& visitor, SkaterMover& mover, SkaterRig& rig, PlayerAnimations& animations);

}  // namespace gv
