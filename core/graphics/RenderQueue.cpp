/*
 * Plans one camera's frame as plain lists of batches and the instance ranges they draw. Build
 * clears the plan and sets its matrices, then Gather culls the mesh drawers and fills the item
 * lists and scratch_, which the Emit steps sort and copy into the plan. Gather must therefore run
 * first; EmitDecals also looks for its receivers among the opaque items that survived culling. The
 * work buffers belong to the queue, so two Builds on one RenderQueue must not overlap in time,
 * while texture numbers last from call to call.
 */
#include "core/graphics/RenderQueue.h"

#include <algorithm>

#include "core/graphics/Camera.h"
#include "core/graphics/Frustum.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderWorld.h"
#include "core/scene/Node.h"

namespace gv {

namespace {

InstanceData MakeInstance(const Mat4& world, const Material& material) {
  InstanceData d;
  for (int row = 0; row < 3; ++row) {
    // Row 3 is dropped, being 0 0 0 1 for an affine placement. Stored row by row, the y
    // translation (row 1, column 3) lands at index 7.
    for (int column = 0; column < 4; ++column) d.model[row * 4 + column] = world.At(row, column);
  }
  d.color = material.color;
  d.uvTransform = {material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                   material.textureOffset.y};
  d.surface = {material.emission, material.reflectivity, material.unlit ? 1.0f : 0.0f,
               material.boxMapped ? 1.0f : 0.0f};
  return d;
}

// Only the sign matters to Gather: scaling by (-1, 1, 1) gives -1, a mirror, while (-1, -1, 1)
// gives +1, which is a half turn and keeps the winding.
float Determinant3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}  // namespace

int RenderQueue::TextureIndex(const std::string& name) {
  if (name.empty()) return -1;
  auto it = textureIndex_.find(name);
  if (it != textureIndex_.end()) return it->second;
  // The size before the push is the new name's place, so the first name gets 0 and the next 1.
  // Names are not removed, so an index handed out earlier stays valid.
  const int index = static_cast<int>(textureNames_.size());
  textureNames_.push_back(name);
  textureIndex_.emplace(name, index);
  return index;
}

void RenderQueue::Build(const RenderWorld& world, const Camera& camera, float aspect, const CurvedWorld& curve,
                        CameraPlan& out) {
  out.camera = &camera;
  out.view = camera.ViewMatrix();
  out.projection = camera.ProjectionMatrix(aspect);
  // Set before Gather, whose frustum and depths come from viewProjection and eye.
  out.viewProjection = out.projection * out.view;
  out.eye = camera.WorldPosition();
  out.instances.clear();
  out.opaque.clear();
  out.silhouetted.clear();
  out.transparent.clear();
  out.decalBatches.clear();
  out.decals.clear();
  out.particles.clear();
  out.particleDraws.clear();
  out.culled = 0;

  Gather(world, camera, curve, out);
  EmitOpaque(out);
  EmitTransparent(out);
  EmitDecals(world, camera, curve, out);
  EmitParticles(world, camera, curve, out);
}

void RenderQueue::Gather(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve, CameraPlan& out) {
  opaqueItems_.clear();
  transparentItems_.clear();
  scratch_.clear();
  const Frustum frustum(out.viewProjection);
  const Vec3 forward = camera.GetNode().Forward().Normalized();

  for (const MeshRenderer* renderer : world.MeshRenderers()) {
    // The mesh is dereferenced below, so IsDrawn has to be false for a renderer without one.
    // Drawers skipped here do not count as culled.
    if (!renderer->IsDrawn()) continue;
    if (!layers::InMask(renderer->layer, camera.cullingMask)) {
      ++out.culled;
      continue;
    }
    const Material& material = renderer->material;
    const Mat4& placement = renderer->GetNode().LocalToWorld();
    const Bounds worldBounds = TransformBounds(placement, renderer->mesh->LocalBounds());
    // Visibility is judged where the drawer appears after bending; the unbent box is kept in the
    // item for the decal test.
    const Bounds seen = material.curved ? curve.BendBounds(worldBounds) : worldBounds;
    if (!frustum.Intersects(seen)) {
      ++out.culled;
      continue;
    }
    Item item;
    item.key.meshId = renderer->mesh->Id();
    item.key.texture = TextureIndex(material.texture);
    if (material.transparent) item.key.flags |= BatchKey::kTransparent;
    if (material.doubleSided) item.key.flags |= BatchKey::kDoubleSided;
    if (!material.curved) item.key.flags |= BatchKey::kFlat;
    if (Determinant3(placement) < 0.0f) item.key.flags |= BatchKey::kMirrored;
    item.depth = (seen.center - out.eye).Dot(forward);
    // The flag is part of the key, so copies of one mesh on both sides of silhouetteDistance end
    // up in separate batches.
    if (!material.transparent && layers::InMask(renderer->layer, camera.silhouetteMask) &&
        item.depth <= camera.silhouetteDistance) {
      item.key.flags |= BatchKey::kSilhouette;
    }
    item.instance = static_cast<uint32_t>(scratch_.size());
    item.layer = renderer->layer;
    item.worldBounds = worldBounds;
    item.mesh = &renderer->mesh;
    scratch_.push_back(MakeInstance(placement, material));
    (material.transparent ? transparentItems_ : opaqueItems_).push_back(item);
  }
}

void RenderQueue::EmitOpaque(CameraPlan& out) {
  // Group by batch key with each group's drawers front to back, then draw the groups in the order
  // of their nearest drawer: near geometry fills the depth buffer first and hides the rest.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.depth < b.depth;
  });
  groups_.clear();
  // Keys A, A, B with depths 5, 9, 2 give the groups {0, 2, 5} and {2, 3, 2}; B is then drawn
  // first. The first item's depth serves as the nearest because the sort put it in front.
  for (size_t i = 0; i < opaqueItems_.size();) {
    size_t j = i + 1;
    while (j < opaqueItems_.size() && opaqueItems_[j].key == opaqueItems_[i].key) ++j;
    groups_.push_back({i, j, opaqueItems_[i].depth});
    i = j;
  }
  std::stable_sort(groups_.begin(), groups_.end(),
                   [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  for (const Group& g : groups_) {
    // The start is taken before the copies are appended, so the batch covers one unbroken range of
    // out.instances.
    DrawBatch batch{opaqueItems_[g.begin].key, *opaqueItems_[g.begin].mesh, static_cast<uint32_t>(out.instances.size()),
                    static_cast<uint32_t>(g.end - g.begin)};
    for (size_t i = g.begin; i < g.end; ++i) out.instances.push_back(scratch_[opaqueItems_[i].instance]);
    ((batch.key.flags & BatchKey::kSilhouette) != 0 ? out.silhouetted : out.opaque).push_back(batch);
  }
}

void RenderQueue::EmitTransparent(CameraPlan& out) {
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : transparentItems_) {
    // Only neighbours in depth order merge: A, B, A gives three batches, since joining both As
    // would draw one of them out of order.
    if (out.transparent.empty() || out.transparent.back().key != item.key) {
      out.transparent.push_back({item.key, *item.mesh, static_cast<uint32_t>(out.instances.size()), 0});
    }
    out.instances.push_back(scratch_[item.instance]);
    ++out.transparent.back().instanceCount;
  }
}

void RenderQueue::EmitDecals(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve,
                             CameraPlan& out) {
  const Frustum frustum(out.viewProjection);
  std::vector<const Item*>& receivers = receivers_;
  for (const Projector* projector : world.Projectors()) {
    if (!projector->IsDrawn() || !layers::InMask(projector->layer, camera.cullingMask)) continue;
    const Vec3 origin = projector->GetNode().WorldPosition();
    const float depth = projector->farClip - projector->nearClip;
    // The box hangs straight down from the projector whatever its rotation. From y 10 with clips 1
    // and 5, depth is 4 and the centre 10 - 1 - 2 = 7, so it spans y 9 to 5; size is half the
    // width.
    const Bounds volume({origin.x, origin.y - projector->nearClip - depth * 0.5f, origin.z},
                        {projector->size * 2.0f, depth, projector->size * 2.0f});
    if (!frustum.Intersects(curve.BendBounds(volume))) continue;

    receivers.clear();
    // Receivers and volume are compared unbent, both in plain world space. The pointers stay valid
    // because opaqueItems_ does not change during this step.
    for (const Item& item : opaqueItems_) {
      if (layers::InMask(item.layer, projector->receiverMask) && item.worldBounds.Intersects(volume)) {
        receivers.push_back(&item);
      }
    }
    if (receivers.empty()) continue;
    // The decal pass ignores the receivers' textures: only the mesh and its winding matter.
    auto decalKey = [](const Item& item) {
      BatchKey key = item.key;
      key.texture = -1;
      return key;
    };
    // Brings equal keys together so that, say, two crates of one mesh with different textures
    // share a batch.
    std::sort(receivers.begin(), receivers.end(),
              [&](const Item* a, const Item* b) { return decalKey(*a) < decalKey(*b); });
    DecalDraw decal{projector, TextureIndex(projector->texture), origin, static_cast<uint32_t>(out.decalBatches.size()),
                    0};
    for (const Item* item : receivers) {
      const BatchKey key = decalKey(*item);
      // The size test starts a fresh batch for each projector; without it, the first receiver
      // could join the previous decal's last batch when the keys match.
      if (out.decalBatches.size() == decal.firstBatch || out.decalBatches.back().key != key) {
        out.decalBatches.push_back({key, *item->mesh, static_cast<uint32_t>(out.instances.size()), 0});
        ++decal.batchCount;
      }
      out.instances.push_back(scratch_[item->instance]);
      ++out.decalBatches.back().instanceCount;
    }
    out.decals.push_back(decal);
  }
}

void RenderQueue::EmitParticles(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve,
                                CameraPlan& out) {
  const Frustum frustum(out.viewProjection);
  const Vec3 forward = camera.GetNode().Forward().Normalized();
  std::vector<PendingSystem>& systems = systems_;
  systems.clear();
  for (const ParticleSystem* system : world.ParticleSystems()) {
    if (!system->IsActiveAndEnabled() || system->Particles().empty()) continue;
    if (!layers::InMask(system->layer, camera.cullingMask)) continue;
    systems.push_back({(system->GetNode().WorldPosition() - out.eye).Dot(forward), system});
  }
  std::stable_sort(systems.begin(), systems.end(),
                   [](const PendingSystem& a, const PendingSystem& b) { return a.depth > b.depth; });

  std::vector<std::pair<float, ParticleInstance>>& sorted = sortedParticles_;
  for (const PendingSystem& pending : systems) {
    const ParticleSystem& system = *pending.system;
    sorted.clear();
    Bounds reach;
    bool first = true;
    for (const Particle& p : system.Particles()) {
      const ParticleInstance instance{system.WorldPositionOf(p), system.SizeOf(p), system.ColorOf(p)};
      const Bounds own(instance.position, Vec3::One() * instance.size);
      // Starts from the first particle so that the default box adds nothing to the extent.
      if (first) {
        reach = own;
        first = false;
      } else {
        reach.Encapsulate(own);
      }
      sorted.emplace_back((instance.position - out.eye).Dot(forward), instance);
    }
    if (!frustum.Intersects(curve.BendBounds(reach))) continue;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each system is one range, so particles of overlapping systems are not interleaved; systems
    // are ordered by their nodes' depth alone.
    ParticleDraw draw{&system, TextureIndex(system.texture), system.blend == ParticleBlend::Additive,
                      static_cast<uint32_t>(out.particles.size()), static_cast<uint32_t>(sorted.size())};
    for (const auto& entry : sorted) out.particles.push_back(entry.second);
    out.particleDraws.push_back(draw);
  }
}

}  // namespace gv
