#pragma once

#include <string_view>

#include "core/engine/Engine.h"

namespace gv {

/// Keeps the drawn course surface on the texture the course chose: before every frame the main
/// course's material textures (EnvironmentController::materialTextures, the surface picked at each
/// reset among other entries) become global textures of the renderer, so every floor drawing
/// "CourseSurface" shows the run's surface. Without a course, or before it has chosen, floors show
/// kDefaultSurface.
class CourseSurfaceLink final : public EngineSystem {
 public:
  static constexpr std::string_view kSurfaceMaterial = "CourseSurface";
  static constexpr std::string_view kDefaultSurface = "course_concrete";

  static CourseSurfaceLink& Install(Engine& engine);

  void BeforeFrame() override;
};

}  // namespace gv
