#pragma once

#include "core/graphics/SkyMaterial.h"
#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Where ambient light comes from (the scene look's `lightingSource`).
enum class AmbientSource {
  Skybox = 0,  ///< the sky's colours by the direction a surface faces, times `ambientIntensity`
  Color = 1,   ///< one flat `ambientColor`
};

/// Where shiny surfaces take their reflection from.
enum class ReflectionMode {
  Skybox = 0,  ///< the scene's sky
  Custom = 1,  ///< `customReflection`
};

/// The look of the whole scene: fog, ambient light, sky and reflections. One per scene (the first
/// active one counts); the scene-look module writes it every frame. Without one the renderer uses
/// these defaults.
class RenderSettings final : public ComponentOf<RenderSettings> {
 public:
  static constexpr std::string_view kTypeName = "RenderSettings";
  static const FieldTable<RenderSettings>& Fields();  ///< see RegisterGraphicsComponents

  bool fog = true;
  Color fogColor{0.72f, 0.85f, 0.96f, 1.0f};
  float fogStart = 40.0f;  ///< distance from the camera, world units, where fog begins
  float fogEnd = 180.0f;   ///< distance where only fog colour is left; at or below fogStart: a hard edge at fogStart

  AmbientSource ambientSource = AmbientSource::Skybox;
  Color ambientColor{0.45f, 0.48f, 0.55f, 1.0f};
  float ambientIntensity = 1.0f;  ///< multiplies the sky ambient (the scene look's `skyIntensityMultiplier`)

  SkyMaterial sky;

  ReflectionMode reflectionMode = ReflectionMode::Skybox;
  SkyMaterial customReflection;
  float reflectionIntensity = 1.0f;  ///< multiplies every material's reflectivity

  const SkyMaterial& ReflectionSky() const { return reflectionMode == ReflectionMode::Custom ? customReflection : sky; }
};

}  // namespace gv
