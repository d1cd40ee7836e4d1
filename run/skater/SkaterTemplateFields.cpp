/*
 * Fills a skater's mover, rig and animation parts from its JSON template, and hands the scene
 * references of those same parts to a visitor. The two lists overlap but are not mirror images,
 * since each holds entries the other lacks. A node reference added to the reading needs a matching
 * visit as well.
 */
#include "run/skater/SkaterTemplateFields.h"

#include <nlohmann/json.hpp>

#include "core/animation/AnimationSystem.h"
#include "core/templates/ReadContext.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/SkaterMover.h"

namespace gv {

void ReadSkaterFields(const nlohmann::json& j, ReadContext& ctx, SkaterMover& mover, SkaterRig& rig,
                      PlayerAnimations& animations) {
  ctx.Read(j, "useEnergy", mover.settings.useEnergy);
  ctx.Read(j, "reportsMissions", mover.settings.reportsMissions);
  ctx.ReadNodeRef(j, "artPivot", rig.artPivot);
  ctx.ReadNodeRef(j, "shadow", rig.shadow);
  ctx.ReadNodeRef(j, "trail", rig.trail);
  ctx.ReadNodeRef(j, "grindParticle", rig.grindParticle);
  ctx.ReadNodeRef(j, "stumbleParticle", rig.stumbleParticle);
  ctx.ReadNodeRef(j, "shieldNode", rig.shieldNode);
  ctx.ReadNodeRef(j, "railJumpAim", rig.railJumpAim);
  ctx.ReadNodeRef(j, "aimProjector", rig.aimProjector);
  ctx.ReadNodeRef(j, "characterRoot", animations.characterRoot);
  ctx.ReadNodeRef(j, "boardRoot", animations.boardRoot);
  // Without a shared animation system both controllers keep the values they had, while the
  // remaining fields are still read.
  if (AnimationSystem* animation = AnimationSystem::Shared()) {
    animation->Library().ReadController(ctx, j, "characterAnimatorController", animations.characterAnimatorController);
    animation->Library().ReadController(ctx, j, "boardAnimatorController", animations.boardAnimatorController);
  }
  ctx.ReadTemplate(j, "landingParticlePrefab", rig.landingParticlePrefab);
  ctx.ReadTemplate(j, "loseParticlePrefab", rig.loseParticlePrefab);
}

// Controllers and effect templates are read above but not visited, as they are not references into
// the scene.
void VisitSkaterRefs(RefVisitor& visitor, SkaterMover& mover, SkaterRig& rig, PlayerAnimations& animations) {
  visitor.Visit(rig.artPivot);
  visitor.Visit(rig.shadow);
  visitor.Visit(rig.trail);
  visitor.Visit(rig.grindParticle);
  visitor.Visit(rig.stumbleParticle);
  visitor.Visit(rig.shieldNode);
  visitor.Visit(rig.railJumpAim);
  visitor.Visit(rig.aimProjector);
  // The mover visits its own references, so one added there needs no line here.
  mover.VisitRefs(visitor);
  visitor.Visit(animations.characterRoot);
  visitor.Visit(animations.boardRoot);
  // From here on the references have no JSON key in ReadSkaterFields.
  visitor.Visit(animations.characterAnimator);
  visitor.Visit(animations.boardAnimator);
  visitor.Visit(animations.characterVariation);
  visitor.Visit(animations.characterRagdoll);
  visitor.Visit(animations.boardRagdoll);
}

}  // namespace gv
