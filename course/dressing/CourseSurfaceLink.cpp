/*
 * Republishes the course's textures as renderer globals every frame, through one engine system
 * that repeated installs share.
 */
#include "course/dressing/CourseSurfaceLink.h"

#include "core/graphics/ShaderGlobals.h"
#include "course/streaming/EnvironmentController.h"

namespace gv {

CourseSurfaceLink& CourseSurfaceLink::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<CourseSurfaceLink>()) return *existing;
  return engine.AddSystem(std::make_unique<CourseSurfaceLink>());
}

void CourseSurfaceLink::BeforeFrame() {
  ShaderGlobals& globals = ShaderGlobals::Shared();
  // The default goes in first, so a missing course, a missing entry or an empty texture name still
  // leaves a surface set.
  globals.SetTexture(kSurfaceMaterial, kDefaultSurface);
  const EnvironmentController* course = EnvironmentController::Shared();
  if (course == nullptr) return;
  for (const auto& [material, texture] : course->materialTextures) {
    if (!texture.empty()) globals.SetTexture(material, texture);
  }
}

}  // namespace gv
