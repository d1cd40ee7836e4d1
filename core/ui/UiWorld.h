#pragma once

#include <vector>

#include "core/engine/Engine.h"
#include "core/scene/SceneObserver.h"

namespace gv {

class UiCanvas;

/// The interface surfaces of the scene, kept current as they come and go, so drawing never
/// searches the node tree. Owned by the Engine as a system; it unhooks from the scene when it goes.
class UiWorld final : public EngineSystem, public SceneObserver {
 public:
  /// Makes the world for the engine's scene, picking up the surfaces it already holds.
  static UiWorld& Install(Engine& engine);

  explicit UiWorld(Scene& scene);
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;
  ~UiWorld() override;

  /// Enabled surfaces on active nodes: increasing sort order, ties in the order they joined.
  std::vector<const UiCanvas*> CanvasesInDrawOrder() const;

  void OnComponentAdded(Component& component) override;
  void OnComponentRemoved(Component& component) override;

 private:
  void Scan(const Node& node);

  Scene& scene_;
  std::vector<UiCanvas*> canvases_;
};

}  // namespace gv
