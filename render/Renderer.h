#pragma once

#include <string>

#include "core/graphics/RenderQueue.h"
#include "render/Gl.h"
#include "render/GpuMeshCache.h"
#include "render/SceneTarget.h"
#include "render/ShaderProgram.h"
#include "render/TextRenderer.h"
#include "render/TextureCache.h"
#include "render/UiRenderer.h"

namespace gv {

class Camera;
class RenderSettings;
class RenderWorld;
class UiWorld;

/// What one frame cost.
struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  size_t instances = 0;  ///< meshes drawn (decal receivers counted again)
  size_t triangles = 0;
  size_t particles = 0;
  size_t culled = 0;  ///< drawers skipped by layer or view volume, summed over cameras
  int sceneWidth = 0;  ///< pixels the 3D picture was drawn at (below the screen's when scaled)
  int sceneHeight = 0;
};

/// Draws a RenderWorld with OpenGL ES 3.0: each enabled camera in draw order (clear or sky, opaque
/// batches front to back, decals, transparent batches back to front, particles), then the
/// interface surfaces, then the screen texts. The cameras may draw at a lower resolution than the
/// screen (the scene scale): their picture is then stretched over the screen before the interface
/// and the texts are drawn at full resolution. Reads the components; changes none of them. Needs
/// a current GL context for its whole life.
class Renderer {
 public:
  /// `resolve` finds content files (textures) by their path below the data folder.
  Renderer(const RenderWorld& world, TextureCache::PathResolver resolve);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  /// Compiles the shaders and makes the fixed buffers. False when the GL cannot (logged).
  bool Initialise();
  /// The interface surfaces to draw after the scene; none until set.
  void SetInterface(const UiWorld* interface) { interface_ = interface; }
  /// See UiRenderer::SetLowestSheetScale.
  void SetLowestSheetScale(int scale) { ui_.SetLowestSheetScale(scale); }
  /// Draws one frame into the bound framebuffer of width x height pixels.
  RenderStats Render(int width, int height);

  /// The 3D picture's resolution as a share of the screen's in each direction, clamped to
  /// kMinSceneScale ... 1; 1 (the default) draws straight onto the screen.
  void SetSceneScale(float scale);
  float SceneScale() const { return sceneScale_; }
  static constexpr float kMinSceneScale = 0.25f;

 private:
  // interfaceDrawn: an interface is drawn over the scene, so a scene without a camera is expected.
  void DrawScene(int width, int height, const RenderSettings& look, RenderStats& stats, bool interfaceDrawn);
  void DrawCamera(const Camera& camera, float aspect, const RenderSettings& look, RenderStats& stats);
  /// The camera's silhouetted drawers: their hidden parts as a silhouette, then themselves.
  void DrawSilhouetted(const Camera& camera, RenderStats& stats);
  void DrawSky(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats);
  void SetSceneUniforms(ShaderProgram& program, const CameraPlan& plan, const RenderSettings& look);
  void UploadInstances(const CameraPlan& plan);
  void BindInstances(uint32_t firstInstance);
  /// One instanced draw of a batch with its winding and bend, counted in the stats.
  void DrawInstanced(ShaderProgram& program, const DrawBatch& batch, const GpuMeshCache::Entry& gpu,
                     RenderStats& stats);
  void DrawMeshBatches(const std::vector<DrawBatch>& batches, RenderStats& stats);
  void DrawDecals(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats);
  void DrawParticles(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats);
  void SetFogAndCurve(ShaderProgram& program, const CameraPlan& plan, const RenderSettings& look);
  void SetWinding(const BatchKey& key);

  /// What the batches of the pass being drawn have set so far; reset when a pass starts.
  struct PassState {
    uint32_t flags = ~0u;  ///< winding and bend flags of the last batch
    GLuint texture = ~0u;
  };

  const RenderWorld& world_;
  RenderQueue queue_;
  CameraPlan plan_;
  GpuMeshCache meshes_;
  TextureCache textures_;
  TextRenderer text_;
  SceneTarget sceneTarget_;
  float sceneScale_ = 1.0f;
  PassState passState_;
  UiRenderer ui_;
  const UiWorld* interface_ = nullptr;
  TextureCache::PathResolver resolve_;
  ShaderProgram meshProgram_;
  ShaderProgram decalProgram_;
  ShaderProgram skyProgram_;
  ShaderProgram particleProgram_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  ///< bytes
  GLuint particleArray_ = 0;
  GLuint particleCorners_ = 0;
  GLuint particleIndices_ = 0;
  GLuint particleBuffer_ = 0;
  GLuint emptyArray_ = 0;  ///< the sky draws from gl_VertexID alone
  bool initialised_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace gv
