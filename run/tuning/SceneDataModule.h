#pragma once

#include <string>

#include "core/graphics/RenderSettings.h"
#include "core/math/Color.h"
#include "core/math/Vec3.h"
#include "core/physics/Layers.h"
#include "core/scene/Refs.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

class Scene;

/// The look of the run: fog, sky, ambient light, reflections, camera background, sun and camera
/// placement. Re-applied to the renderer's components every frame.
struct SceneDataModule {
  /// Writes the look into the scene's render settings, gameplay camera, background camera and
  /// sun: fog, ambient, reflections, sky, clear mode and draw order, light and camera placement.
  void Apply(Scene& scene) const;

  bool focusCanPauseGame = true;  ///< losing focus or going to the background pauses the run
  Color fogColor = Color::FromHex(0xF2C7A5);
  float fogNearZ = 120.0f;        ///< fog starts, in world units from the camera
  float fogFarZ = 330.0f;         ///< fog is full
  std::string sky = "sky_sunset";  ///< sky material
  EnvironmentLightingSource lightingSource = EnvironmentLightingSource::Skybox;
  Color ambientColor = Color::FromHex(0x8A8FB0);
  float skyIntensityMultiplier = 1.0f;
  ReflectionMode reflectionMode = ReflectionMode::Skybox;
  std::string reflectionSource;  ///< cube map for custom reflections
  float reflectionIntensity = 1.0f;
  BackgroundSource backgroundSource = BackgroundSource::Skybox;
  Color backgroundColor = Color::FromHex(0xF2C7A5);
  LayerMask backgroundLayerMask = 0;  ///< layers the background camera draws
  NodeRef backgroundCamera;           ///< optional camera drawn behind the gameplay camera
  NodeRef gameplayLight;              ///< the run's sun
  Vec3 gameplayLightEulerAngles{50, -30, 0};  ///< degrees
  Color gameplayLightColor = Color::FromHex(0xFFF1DC);
  NodeRef gameplayCamera;             ///< the run camera
  Vec3 gameplayCameraPosition{0, 11, -17};     ///< local placement inside the camera pivots
  Vec3 gameplayCameraEulerAngles{18, 0, 0};    ///< degrees
  float gameplayCameraFollowMarginY = 3.0f;    ///< height margin of the camera's floor tracking
  float gameplayCameraTurnFactor = 0.35f;      ///< camera yaw in degrees per unit/s of sideways speed
};

}  // namespace gv
