/*
 * Keeps a list of the scene's UiCanvas components and hands out the active ones sorted for
 * drawing. The constructor fills the list by walking the existing tree, and observer calls from
 * the scene then add and remove entries.
 */
#include "core/ui/UiWorld.h"

#include <algorithm>

#include "core/ui/UiCanvas.h"

namespace gv {

UiWorld& UiWorld::Install(Engine& engine) { return engine.AddSystem(std::make_unique<UiWorld>(engine.GetScene())); }

UiWorld::UiWorld(Scene& scene) : scene_(scene) {
  Scan(scene.Root());
  scene.AddObserver(this);
}

// Without this the scene would go on calling an observer that no longer exists.
UiWorld::~UiWorld() { scene_.RemoveObserver(this); }

void UiWorld::Scan(const Node& node) {
  for (const auto& component : node.Components()) OnComponentAdded(*component);
  for (const Node* child : node.Children()) Scan(*child);
}

void UiWorld::OnComponentAdded(Component& component) {
  if (auto* canvas = ComponentCast<UiCanvas>(&component)) canvases_.push_back(canvas);
}

void UiWorld::OnComponentRemoved(Component& component) {
  if (auto* canvas = ComponentCast<UiCanvas>(&component)) std::erase(canvases_, canvas);
}

std::vector<const UiCanvas*> UiWorld::CanvasesInDrawOrder() const {
  std::vector<const UiCanvas*> out;
  for (const UiCanvas* canvas : canvases_) {
    // Activity is tested on each call, so inactive canvases stay listed.
    if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
  }
  std::stable_sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

}  // namespace gv
