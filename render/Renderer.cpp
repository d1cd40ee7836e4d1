/*
 * Turns a RenderWorld into GL draw calls, one frame per Render call, once Initialise has
 * succeeded. For each camera the queue fills the shared plan_ with batches, decals and particles;
 * their instance data goes into GPU buffers, and the passes draw ranges of those buffers. The
 * passes share GL state and passState_, so their order matters: opaque depth must exist before
 * silhouettes, sky, decals and blended draws are tested against it. Model views in the interface
 * reuse the same camera path and overwrite plan_.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderSettings.h"
#include "core/graphics/RenderWorld.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/log/DevLog.h"
#include "core/math/Trig.h"
#include "core/scene/Node.h"
#include "render/Shaders.h"

namespace gv {

namespace {

constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// Six attributes of four floats make 6 x 16 = 96 bytes, as BindInstances lays them out; a particle
// has two, 2 x 16 = 32. A change to either struct must be matched in the attribute pointers and
// the shader.
static_assert(sizeof(InstanceData) == 96, "instance layout is shared with the vertex shader");
static_assert(sizeof(ParticleInstance) == 32, "particle layout is shared with the vertex shader");

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// The uniform names are parameters because SetSceneUniforms writes two skies into one program, the
// visible one and the reflected one. The program must be in use, as glUniform calls act on the
// current one. A sharpness of 0 becomes 0.01.
void SetSky(ShaderProgram& p, const char* zenith, const char* horizon, const char* ground, const char* sharpness,
            const SkyMaterial& sky) {
  SetColor3(p.Uniform(zenith), sky.zenithColor);
  SetColor3(p.Uniform(horizon), sky.horizonColor);
  SetColor3(p.Uniform(ground), sky.groundColor);
  glUniform1f(p.Uniform(sharpness), std::max(sky.horizonSharpness, 0.01f));
}

void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m.data()); }

}  // namespace

// Members are initialised in declaration order, so textures_ is built from the parameter before
// resolve_ moves it away; swapping the two declarations would break that. The world is held by
// reference and must outlive the renderer.
Renderer::Renderer(const RenderWorld& world, TextureCache::PathResolver resolve)
    : world_(world), textures_(resolve), resolve_(std::move(resolve)) {}

Renderer::~Renderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteBuffers(1, &particleIndices_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteVertexArrays(1, &emptyArray_);
}

// The four programs are required, and the chain stops at the first that fails to build. The scene
// picture, font and interface are optional: a failure is logged and the rest still draws.
// initialised_ is set last, and until then Render returns empty stats.
bool Renderer::Initialise() {
  const bool ok = meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) &&
                  decalProgram_.Build("decal", shaders::kMeshVertex, shaders::kDecalFragment) &&
                  skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
                  particleProgram_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  if (!ok) return false;
  if (!sceneTarget_.Initialise()) DevLog::Error("renderer", "no scene picture; the scene is drawn at full size");
  if (!text_.Initialise(textures_)) DevLog::Error("renderer", "no font; screen texts are not drawn");
  if (!ui_.Initialise(textures_, resolve_)) DevLog::Error("renderer", "the interface is not drawn");

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyArray_);

  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 advances the attribute once per particle, while attribute 0 steps through the
  // four corners.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
  glVertexAttribDivisor(2, 1);
  glGenBuffers(1, &particleIndices_);
  // The vertex array records this binding, so it must be made while particleArray_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  glBindVertexArray(0);
  initialised_ = true;
  return true;
}

// 0.1 becomes 0.25 and 1.5 becomes 1. At 1, DrawScene skips the intermediate picture.
void Renderer::SetSceneScale(float scale) { sceneScale_ = std::clamp(scale, kMinSceneScale, 1.0f); }

RenderStats Renderer::Render(int width, int height) {
  RenderStats stats;
  if (!initialised_ || width <= 0 || height <= 0) return stats;
  // Used when the world has no active settings; look may refer to it, so it must live for the
  // whole frame.
  const RenderSettings defaults;
  const RenderSettings* settings = world_.ActiveSettings();
  const RenderSettings& look = settings != nullptr ? *settings : defaults;
  DrawScene(width, height, look, stats, interface_ != nullptr);
  if (interface_ != nullptr) {
    // A model view's camera draws its scene into the view's rectangle, scissored to it.
    stats.drawCalls += ui_.Draw(*interface_, width, height, [&](const Camera& camera, int x, int y, int w, int h) {
      // The interface counts the view's calls into its own; they are taken back out here.
      const int before = stats.drawCalls;
      glViewport(x, y, w, h);
      DrawCamera(camera, static_cast<float>(w) / static_cast<float>(h), look, stats);
      // With 10 calls before and 4 made by the view, this puts the count back from 14 to 10 and
      // returns the 4.
      return std::exchange(stats.drawCalls, before) - before;
    });
  }
  stats.drawCalls += text_.Draw(world_.ScreenTexts(), width, height);
  // Comes after the interface, whose model views also fetch meshes through DrawCamera.
  meshes_.ReleaseUnused();
  glBindVertexArray(0);
  return stats;
}

// Draws the cameras, through the smaller scene picture when the scale is below 1 and Bind
// succeeds. Without cameras it only clears, and the scene size in the stats stays 0.
void Renderer::DrawScene(int width, int height, const RenderSettings& look, RenderStats& stats,
                         bool interfaceDrawn) {
  const auto cameras = world_.CamerasInDrawOrder();
  if (cameras.empty()) {
    // A scene of interface only (the boot screen) needs no camera; a 3D scene without one is a fault.
    if (!warnedNoCamera_ && !interfaceDrawn) {
      DevLog::Error("renderer", "the scene has no enabled camera; the screen shows the sky colour");
      warnedNoCamera_ = true;
    }
    const Color& c = look.sky.horizonColor;
    glViewport(0, 0, width, height);
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const auto scaled = [this](int pixels) {
    // At scale 0.75, 1366 pixels give 1024.5, rounded to 1025. The minimum of 1 avoids an empty
    // picture: 1 pixel at 0.25 would round to 0.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * sceneScale_)));
  };
  GLint screen = 0;
  bool toTarget = false;
  if (sceneScale_ < 1.0f) {
    // The frame may be going to an offscreen target, as when ScenePicture calls Render, so the
    // framebuffer to return to need not be 0. It must be read before Bind replaces the binding.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    toTarget = sceneTarget_.Bind(scaled(width), scaled(height));
  }
  stats.sceneWidth = toTarget ? scaled(width) : width;
  stats.sceneHeight = toTarget ? scaled(height) : height;
  if (!toTarget) glViewport(0, 0, width, height);
  // The screen's shape, not the rounded picture's: both draw the same view.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (const Camera* camera : cameras) DrawCamera(*camera, aspect, look, stats);
  if (!toTarget) return;
  // Acts on the bound framebuffer, so it must run before the screen's is bound again.
  sceneTarget_.DiscardDepth();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  glViewport(0, 0, width, height);
  sceneTarget_.Compose();
  ++stats.drawCalls;
}

// Builds the camera's plan and runs its passes in the current viewport. The aspect is passed in
// because that viewport may be the screen, the scaled picture or a model view's rectangle.
void Renderer::DrawCamera(const Camera& camera, float aspect, const RenderSettings& look, RenderStats& stats) {
  ++stats.cameras;
  queue_.Build(world_, camera, aspect, CurvedWorld::FromGlobals(), plan_);
  stats.culled += plan_.culled;

  // glClear leaves the depth buffer alone while depth writes are off, so they must be on first.
  glDepthMask(GL_TRUE);
  switch (camera.clearMode) {
    case CameraClearMode::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearMode::Skybox:  // the sky is drawn after the opaque batches, behind them
    // With DepthOnly the colours already drawn remain, so this camera's picture lies over them.
    case CameraClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }

  // The batches refer to ranges of this buffer, so the upload precedes the passes that draw
  // meshes.
  UploadInstances(plan_);
  meshProgram_.Use();
  SetSceneUniforms(meshProgram_, plan_, look);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawMeshBatches(plan_.opaque, stats);
  DrawSilhouetted(camera, stats);
  // Only where no opaque surface stands: the sky's pixels are the costliest to shade, and most of
  // the screen is course.
  if (camera.clearMode == CameraClearMode::Skybox) DrawSky(plan_, look, stats);

  DrawDecals(plan_, look, stats);

  // The program keeps the uniforms set for the opaque pass, so making it current again is enough.
  meshProgram_.Use();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are tested against the opaque depth but write none, so one does not block
  // another drawn after it.
  glDepthMask(GL_FALSE);
  DrawMeshBatches(plan_.transparent, stats);

  DrawParticles(plan_, look, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
}

// Relies on DrawCamera having made meshProgram_ current and drawn the opaque batches. Each batch
// is drawn twice and counted twice in the stats.
void Renderer::DrawSilhouetted(const Camera& camera, RenderStats& stats) {
  if (plan_.silhouetted.empty()) return;
  // Their hidden parts first, flat and blended where the rest of the scene stands in front, then
  // the drawers themselves over it: where they are in sight they cover their own silhouette, so
  // only what is hidden shows it, and a model never shows its own back through its front.
  const Color& c = camera.silhouetteColor;
  // The ordinary passes set this uniform to all zeros, so the alpha is kept above 0 here: a colour
  // with alpha 0 gives 0.001.
  glUniform4f(meshProgram_.Uniform("uSilhouette"), c.r, c.g, c.b, std::max(c.a, 0.001f));
  // Passes only where something nearer is already in the depth buffer. Depth writes are off so
  // that hidden parts do not replace the depth of what covers them.
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawMeshBatches(plan_.silhouetted, stats);
  // The value stays with the program, and both the second draw and the transparent pass need it at
  // 0.
  glUniform4f(meshProgram_.Uniform("uSilhouette"), 0.0f, 0.0f, 0.0f, 0.0f);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawMeshBatches(plan_.silhouetted, stats);
}

void Renderer::DrawSky(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats) {
  skyProgram_.Use();
  SetMatrix(skyProgram_.Uniform("uInverseViewProjection"), plan.viewProjection.Inverse());
  SetSky(skyProgram_, "uSkyZenith", "uSkyHorizon", "uSkyGround", "uSkySharpness", look.sky);
  const DirectionalLight* light = world_.ActiveLight();
  // A light's direction points away from the sun, so it is negated; without a light a fixed
  // direction is used.
  const Vec3 toSun = light != nullptr ? -light->Direction() : Vec3{0.3f, 0.8f, 0.5f}.Normalized();
  glUniform3f(skyProgram_.Uniform("uSunDirection"), toSun.x, toSun.y, toSun.z);
  SetColor3(skyProgram_.Uniform("uSunColor"), look.sky.sunColor);
  // sunSize is an angle in degrees. No cosine exceeds 1, so for a size of 0 or less the 2 is a
  // threshold that no direction can reach.
  const float sunCos = look.sky.sunSize > 0.0f ? trig::Cosf(look.sky.sunSize * trig::kDegToRad) : 2.0f;
  glUniform1f(skyProgram_.Uniform("uSunCos"), sunCos);
  glUniform4f(skyProgram_.Uniform("uFogBlend"), look.fogColor.r, look.fogColor.g, look.fogColor.b,
              look.fog ? 1.0f : 0.0f);
  // At the far plane: drawn wherever the depth buffer is still clear.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // The next mesh or decal pass sets culling again with its first batch, through SetWinding.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

// Sets the uniforms that the mesh, decal and particle programs share; the program must be in use.
// Texture unit 0 matches the GL_TEXTURE0 that their passes make active.
void Renderer::SetFogAndCurve(ShaderProgram& p, const CameraPlan& plan, const RenderSettings& look) {
  SetMatrix(p.Uniform("uViewProjection"), plan.viewProjection);
  const CurvedWorld curve = CurvedWorld::FromGlobals();
  glUniform3f(p.Uniform("uCurve"), curve.curveX, curve.curveY, curve.offsetZ);
  glUniform3f(p.Uniform("uEye"), plan.eye.x, plan.eye.y, plan.eye.z);
  glUniform4f(p.Uniform("uFog"), look.fogStart, look.fogEnd, look.fog ? 1.0f : 0.0f, 0.0f);
  SetColor3(p.Uniform("uFogColor"), look.fogColor);
  glUniform1i(p.Uniform("uTexture"), 0);
}

void Renderer::SetSceneUniforms(ShaderProgram& p, const CameraPlan& plan, const RenderSettings& look) {
  SetFogAndCurve(p, plan, look);
  const DirectionalLight* light = world_.ActiveLight();
  // Without a light, a black one shining down is set, so no value from an earlier light lingers in
  // the program.
  const Vec3 direction = light != nullptr ? light->Direction() : Vec3::Down();
  const Color lightColor = light != nullptr ? light->color * light->intensity : Color::Black();
  glUniform3f(p.Uniform("uLightDirection"), direction.x, direction.y, direction.z);
  SetColor3(p.Uniform("uLightColor"), lightColor);
  const bool fromSky = look.ambientSource == AmbientSource::Skybox;
  glUniform1i(p.Uniform("uAmbientFromSky"), fromSky ? 1 : 0);
  // ambientIntensity counts only for the sky source; a flat ambientColor goes in unscaled.
  const Color ambient = fromSky ? Color::White() * look.ambientIntensity : look.ambientColor;
  SetColor3(p.Uniform("uAmbientColor"), ambient);
  SetSky(p, "uSkyZenith", "uSkyHorizon", "uSkyGround", "uSkySharpness", look.sky);
  SetSky(p, "uReflZenith", "uReflHorizon", "uReflGround", "uReflSharpness", look.ReflectionSky());
  glUniform1f(p.Uniform("uReflIntensity"), look.reflectionIntensity);
  glUniform4f(p.Uniform("uSilhouette"), 0.0f, 0.0f, 0.0f, 0.0f);
}

void Renderer::UploadInstances(const CameraPlan& plan) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = plan.instances.size() * sizeof(InstanceData);
  // Growing to at least double keeps a slowly rising count from reallocating each frame: with 1000
  // bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), plan.instances.data());
}

void Renderer::BindInstances(uint32_t firstInstance) {
  // ES 3.0 has no base-instance draws: point the per-instance attributes at the batch instead.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // For instance 10 the base is 960, and attribute 6 (i = 2) starts at 960 + 32 = 992. The
  // pointers are recorded in the bound vertex array, so DrawInstanced binds the mesh's array
  // first.
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  for (GLuint i = 0; i < 6; ++i) {
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base + i * 16));
  }
}

void Renderer::SetWinding(const BatchKey& key) {
  // The view flips z (our +z forward becomes GL's -z), which turns counter-clockwise faces
  // clockwise on screen; a mirrored placement turns them back.
  glFrontFace((key.flags & BatchKey::kMirrored) != 0 ? GL_CCW : GL_CW);
  if ((key.flags & BatchKey::kDoubleSided) != 0) {
    glDisable(GL_CULL_FACE);
  } else {
    // Switched on explicitly, since the sky and particle passes leave culling off.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
}

void Renderer::DrawInstanced(ShaderProgram& program, const DrawBatch& batch, const GpuMeshCache::Entry& gpu,
                             RenderStats& stats) {
  // Set only on a change: a WebGL implementation may re-upload the whole uniform block, or look
  // up another pipeline, for every state call, even one that repeats the current value.
  const uint32_t drawFlags = batch.key.flags & (BatchKey::kMirrored | BatchKey::kDoubleSided | BatchKey::kFlat);
  // A reset passState_ has all bits set, which the masked flags do not equal, so the first batch
  // after a reset sets everything. uBend belongs to the program, so a change of program needs a
  // reset too.
  if (drawFlags != passState_.flags) {
    SetWinding(batch.key);
    glUniform1f(program.Uniform("uBend"), (batch.key.flags & BatchKey::kFlat) != 0 ? 0.0f : 1.0f);
    passState_.flags = drawFlags;
  }
  glBindVertexArray(gpu.vertexArray);
  BindInstances(batch.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
  ++stats.drawCalls;
  stats.instances += batch.instanceCount;
}

// Depth and blend state are the caller's, which lets the opaque, silhouette and transparent passes
// share this method. meshProgram_ must be current.
void Renderer::DrawMeshBatches(const std::vector<DrawBatch>& batches, RenderStats& stats) {
  static const std::string kNoTexture;
  glActiveTexture(GL_TEXTURE0);
  const auto& names = queue_.TextureNames();
  const ShaderGlobals& globals = ShaderGlobals::Shared();
  passState_ = {};
  for (const DrawBatch& batch : batches) {
    const GpuMeshCache::Entry& gpu = meshes_.Get(batch.mesh);
    // An empty mesh is left out of the stats as well.
    if (gpu.indexCount == 0) continue;
    const std::string& texture = batch.key.texture >= 0 ? globals.TextureFor(names[batch.key.texture]) : kNoTexture;
    const GLuint textureId = textures_.Get(texture);
    if (textureId != passState_.texture) {
      glBindTexture(GL_TEXTURE_2D, textureId);
      passState_.texture = textureId;
    }
    DrawInstanced(meshProgram_, batch, gpu, stats);
    // 36 indices drawn for 10 instances count as 12 x 10 = 120 triangles.
    stats.triangles += static_cast<size_t>(gpu.indexCount / 3) * batch.instanceCount;
  }
}

// Draws the receiving batches again for each decal, with a program that shares the mesh vertex
// shader and so the instance attributes. These draws add to the calls and instances but not to the
// triangles. Blending stays on and depth writes off afterwards; DrawCamera sets both itself for
// the next pass.
void Renderer::DrawDecals(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats) {
  if (plan.decals.empty()) return;
  decalProgram_.Use();
  SetFogAndCurve(decalProgram_, plan, look);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The receivers are already in the depth buffer at the same depth. Pulling the copies slightly
  // nearer, with equal depth accepted, keeps rounding from making them flicker.
  glPolygonOffset(-1.0f, -2.0f);
  glActiveTexture(GL_TEXTURE0);
  const auto& names = queue_.TextureNames();
  for (const DecalDraw& decal : plan.decals) {
    const Projector& p = *decal.projector;
    glUniform3f(decalProgram_.Uniform("uOrigin"), decal.origin.x, decal.origin.y, decal.origin.z);
    glUniform3f(decalProgram_.Uniform("uExtent"), p.size, p.nearClip, p.farClip);
    glUniform4f(decalProgram_.Uniform("uDecalColor"), p.color.r, p.color.g, p.color.b, p.color.a);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(decal.texture >= 0 ? names[decal.texture] : std::string()));
    // The first batch must set uBend in this program, whatever flags the mesh pass left behind.
    passState_ = {};
    for (uint32_t i = 0; i < decal.batchCount; ++i) {
      const DrawBatch& batch = plan.decalBatches[decal.firstBatch + i];
      DrawInstanced(decalProgram_, batch, meshes_.Get(batch.mesh), stats);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
}

void Renderer::DrawParticles(const CameraPlan& plan, const RenderSettings& look, RenderStats& stats) {
  if (plan.particleDraws.empty()) return;
  particleProgram_.Use();
  SetFogAndCurve(particleProgram_, plan, look);
  const Node& cameraNode = plan.camera->GetNode();
  // The camera's right and up as world directions; a quad spread along these two faces the camera.
  const Vec3 right = cameraNode.TransformDirection(Vec3::Right());
  const Vec3 up = cameraNode.TransformDirection(Vec3::Up());
  glUniform3f(particleProgram_.Uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(particleProgram_.Uniform("uCameraUp"), up.x, up.y, up.z);

  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Replaces the whole storage, so the GL need not wait for draws still reading the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.particles.size() * sizeof(ParticleInstance)),
               plan.particles.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  const auto& names = queue_.TextureNames();
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  for (const ParticleDraw& draw : plan.particleDraws) {
    // Additive particles brighten what is there; the others cover it in proportion to their alpha.
    glBlendFunc(GL_SRC_ALPHA, draw.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(draw.texture >= 0 ? names[draw.texture] : std::string()));
    // A firstParticle of 5 gives 5 x 32 = 160, so attribute 1 starts at byte 160 and attribute 2
    // at 176.
    const size_t base = static_cast<size_t>(draw.firstParticle) * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 16));
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(draw.particleCount));
    ++stats.drawCalls;
    stats.particles += draw.particleCount;
  }
}

}  // namespace gv
