/*
 * Registers the course's styles, layers, shapes and texture patterns with LookNames, so that they
 * can be referred to by name. Styles and layers are handed over as values, shapes and patterns as
 * functions. The two shape readers fill a shape description from JSON and pass it to CourseShapes,
 * which returns the mesh.
 */
#include "course/look/CourseLook.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/graphics/LookNames.h"
#include "core/templates/ReadContext.h"
#include "course/look/BuiltinTextures.h"
#include "course/look/CourseShapes.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"

namespace gv {

namespace {

using nlohmann::json;

// The length is written out, so a new entry needs a higher count; a count above the number of
// entries would register an empty name with layer 0.
constexpr std::array<std::pair<std::string_view, int>, 7> kLayerNames = {{
    {"pickup", layers::kPickup},
    {"hazard", layers::kHazard},
    {"scenery", layers::kScenery},
    {"background", layers::kBackground},
    {"effects", layers::kEffects},
    {"character", layers::kCharacter},
    {"ragdoll", layers::kRagdoll},
}};

std::shared_ptr<const Mesh> ReadQuarterPipe(const json& j, ReadContext& ctx) {
  QuarterPipeShape shape;
  ctx.Read(j, "size", shape.size);
  ctx.Read(j, "thickness", shape.thickness);
  ctx.Read(j, "segments", shape.segments);
  ctx.Read(j, "mirrored", shape.mirrored);
  return CourseShapes::QuarterPipe(shape);
}

/// The ring's width is authored as size.x, as for the generic shapes.
std::shared_ptr<const Mesh> ReadLoopRing(const json& j, ReadContext& ctx) {
  LoopRingShape shape;
  // Seeded with the shape's own width, so a size left unchanged by the read gives that default
  // back. The y and z values have no effect on the ring.
  Vec3 size{shape.width, 1.0f, 1.0f};
  ctx.Read(j, "size", size);
  shape.width = size.x;
  ctx.Read(j, "radius", shape.radius);
  ctx.Read(j, "thickness", shape.thickness);
  ctx.Read(j, "segments", shape.segments);
  return CourseShapes::LoopRing(shape);
}

}  // namespace

void CourseLook::Install() {
  for (const auto& [name, role] : VisualStyle::Roles()) LookNames::AddStyle(name, VisualStyle::For(role));
  for (const auto& [name, layer] : kLayerNames) LookNames::AddLayer(name, layer);
  LookNames::AddShape("quarterPipe", ReadQuarterPipe);
  LookNames::AddShape("loopRing", ReadLoopRing);
  LookNames::SetPatterns(BuiltinTextures::Generate);
}

}  // namespace gv
