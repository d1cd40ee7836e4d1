/*
 * Keeps a separate pointer list for each kind of component the renderer reads. The constructor
 * fills the lists by walking the node tree from the root and then registers as an observer; from
 * there the two callbacks keep them current. The queries at the end filter the lists on every
 * call, so a change of enabled state needs no bookkeeping here.
 */
#include "core/graphics/RenderWorld.h"

#include <algorithm>

#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderSettings.h"
#include "core/graphics/ScreenText.h"

namespace gv {

namespace {
template <typename T>
bool AddIf(Component& component, std::vector<T*>& list) {
  if (auto* typed = ComponentCast<T>(&component)) {
    list.push_back(typed);
    return true;
  }
  return false;
}
template <typename T>
bool RemoveIf(Component& component, std::vector<T*>& list) {
  if (auto* typed = ComponentCast<T>(&component)) {
    // Erasing keeps the order of the rest, which the first-active queries and the ties in the
    // camera order depend on.
    std::erase(list, typed);
    return true;
  }
  return false;
}
}  // namespace

RenderWorld& RenderWorld::Install(Engine& engine) {
  return engine.AddSystem(std::make_unique<RenderWorld>(engine.GetScene()));
}

RenderWorld::RenderWorld(Scene& scene) : scene_(scene) {
  Scan(scene.Root());
  scene.AddObserver(this);
}

// The scene must outlive this object, since its reference is used once more here.
RenderWorld::~RenderWorld() { scene_.RemoveObserver(this); }

void RenderWorld::Scan(const Node& node) {
  for (const auto& component : node.Components()) OnComponentAdded(*component);
  for (const Node* child : node.Children()) Scan(*child);
}

void RenderWorld::OnComponentAdded(Component& component) {
  if (auto* renderer = ComponentCast<MeshRenderer>(&component)) {
    const uint32_t id = renderer->Id().index;
    if (id >= meshRendererSlot_.size()) meshRendererSlot_.resize(id + 1, 0);
    meshRendererSlot_[id] = meshRenderers_.size();
    meshRenderers_.push_back(renderer);
    return;
  }
  // The chain stops at the first list that takes the component; a component of no listed type
  // falls through all of them and is ignored.
  AddIf(component, cameras_) || AddIf(component, lights_) || AddIf(component, particleSystems_) ||
      AddIf(component, projectors_) || AddIf(component, settings_) || AddIf(component, screenTexts_);
}

void RenderWorld::OnComponentRemoved(Component& component) {
  if (auto* renderer = ComponentCast<MeshRenderer>(&component)) {
    // Swap with the last so that removing a whole tile of drawers stays linear.
    const uint32_t id = renderer->Id().index;
    if (id >= meshRendererSlot_.size()) return;
    const size_t index = meshRendererSlot_[id];
    // Table entries never assigned hold 0 and those of removed renderers go stale, so the pointer
    // itself must match before anything is moved.
    if (index >= meshRenderers_.size() || meshRenderers_[index] != renderer) return;
    // With [r0, r1, r2] and r0 removed, r2 moves to place 0 and its table entry becomes 0. If the
    // renderer is itself the last, both writes change nothing and only the pop counts.
    MeshRenderer* last = meshRenderers_.back();
    meshRenderers_[index] = last;
    meshRendererSlot_[last->Id().index] = index;
    meshRenderers_.pop_back();
    return;
  }
  RemoveIf(component, cameras_) || RemoveIf(component, lights_) || RemoveIf(component, particleSystems_) ||
      RemoveIf(component, projectors_) || RemoveIf(component, settings_) || RemoveIf(component, screenTexts_);
}

const RenderSettings* RenderWorld::ActiveSettings() const {
  for (const RenderSettings* s : settings_) {
    if (s->IsActiveAndEnabled()) return s;
  }
  return nullptr;
}

const DirectionalLight* RenderWorld::ActiveLight() const {
  for (const DirectionalLight* l : lights_) {
    if (l->IsActiveAndEnabled()) return l;
  }
  return nullptr;
}

std::vector<const Camera*> RenderWorld::CamerasInDrawOrder() const {
  std::vector<const Camera*> out;
  for (const Camera* c : cameras_) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  // The sort must be stable: depths 1, 0, 0 in list order come out as second, third, first.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace gv
