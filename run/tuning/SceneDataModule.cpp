/*
 * Copies the configured look onto the scene's live components. Apply hands the render settings and
 * the gameplay camera to two helpers and places the light and camera nodes itself. A target that
 * is not found is skipped, and the others are still written.
 */
#include "run/tuning/SceneDataModule.h"

#include <algorithm>

#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/scene/Scene.h"

namespace gv {

namespace {

void ApplyRenderSettings(const SceneDataModule& look, RenderSettings& settings) {
  settings.fog = true;
  settings.fogColor = look.fogColor;
  settings.fogStart = look.fogNearZ;
  settings.fogEnd = look.fogFarZ;
  // Just the fields of the chosen source are written; the other source's ambient value keeps
  // whatever it held before.
  if (look.lightingSource != EnvironmentLightingSource::Skybox) {
    settings.ambientSource = AmbientSource::Color;
    settings.ambientColor = look.ambientColor;
  } else {
    settings.ambientSource = AmbientSource::Skybox;
    settings.ambientIntensity = look.skyIntensityMultiplier;
  }
  settings.reflectionMode = look.reflectionMode;
  if (look.reflectionMode == ReflectionMode::Custom) SkyMaterial::Named(look.reflectionSource, settings.customReflection);
  settings.reflectionIntensity = look.reflectionIntensity;
  SkyMaterial::Named(look.sky, settings.sky);
}

void ApplyBackground(const SceneDataModule& look, Camera& camera) {
  switch (look.backgroundSource) {
    case BackgroundSource::Skybox:
      camera.clearMode = CameraClearMode::Skybox;
      break;
    case BackgroundSource::Camera:
      // The colour buffer is left alone here, so what the background camera drew stays visible
      // behind the run.
      camera.clearMode = CameraClearMode::DepthOnly;
      if (Node* node = look.backgroundCamera.Get()) {
        if (Camera* background = node->GetComponent<Camera>()) {
          // The background camera has to draw first, so its depth ends at least 1 below the
          // gameplay camera's. With a gameplay depth of 0, a background depth of 3 becomes -1,
          // while -5 stays. Applying the look again changes nothing further.
          background->depth = std::min(background->depth, camera.depth - 1.0f);
          background->cullingMask = look.backgroundLayerMask;
        }
      }
      break;
    case BackgroundSource::Color:
      camera.clearMode = CameraClearMode::SolidColor;
      break;
  }
  camera.backgroundColor = look.backgroundColor;
}

}  // namespace

void SceneDataModule::Apply(Scene& scene) const {
  if (RenderSettings* settings = scene.FindFirst<RenderSettings>()) ApplyRenderSettings(*this, *settings);
  if (Node* light = gameplayLight.Get()) {
    light->SetLocalEulerAngles(gameplayLightEulerAngles);
    if (DirectionalLight* sun = light->GetComponent<DirectionalLight>()) sun->color = gameplayLightColor;
  }
  if (Node* cameraNode = gameplayCamera.Get()) {
    if (Camera* camera = cameraNode->GetComponent<Camera>()) ApplyBackground(*this, *camera);
    cameraNode->SetLocalPosition(gameplayCameraPosition);
    cameraNode->SetLocalEulerAngles(gameplayCameraEulerAngles);
  }
}

}  // namespace gv
