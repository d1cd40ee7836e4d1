#pragma once

#include <vector>

#include "core/engine/Engine.h"
#include "core/scene/SceneObserver.h"

namespace gv {

class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class Projector;
class RenderSettings;
class ScreenText;

/// Every component of the scene the renderer reads, kept current as components come and go, so
/// a frame never has to search the node tree. Lists hold disabled and inactive components too;
/// readers check IsActiveAndEnabled(). Usually owned by the Engine as a system; it unhooks from
/// the scene when it goes.
class RenderWorld final : public EngineSystem, public SceneObserver {
 public:
  /// Makes the world for the engine's scene, picking up what the scene already holds.
  static RenderWorld& Install(Engine& engine);

  explicit RenderWorld(Scene& scene);
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;
  ~RenderWorld() override;

  /// Mesh drawers in no particular order.
  const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers_; }
  /// The rest in the order they joined the scene.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<DirectionalLight*>& Lights() const { return lights_; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
  const std::vector<Projector*>& Projectors() const { return projectors_; }
  const std::vector<ScreenText*>& ScreenTexts() const { return screenTexts_; }

  /// The first active settings, or nullptr (the renderer then uses RenderSettings' defaults).
  const RenderSettings* ActiveSettings() const;
  /// The first enabled light on an active node, or nullptr.
  const DirectionalLight* ActiveLight() const;
  /// Enabled cameras on active nodes in drawing order: increasing depth, ties in scene order.
  std::vector<const Camera*> CamerasInDrawOrder() const;

  void OnComponentAdded(Component& component) override;
  void OnComponentRemoved(Component& component) override;

 private:
  void Scan(const Node& node);

  Scene& scene_;

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<size_t> meshRendererSlot_;  ///< where each renderer sits in meshRenderers_, by ComponentId index
  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Projector*> projectors_;
  std::vector<RenderSettings*> settings_;
  std::vector<ScreenText*> screenTexts_;
};

}  // namespace gv
