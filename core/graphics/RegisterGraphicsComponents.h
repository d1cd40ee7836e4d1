#pragma once

#include <nlohmann/json.hpp>

#include "core/graphics/Material.h"
#include "core/templates/ComponentRegistry.h"

namespace gv {

/// Registers the readers of the drawing components (MeshRenderer, Camera, DirectionalLight,
/// RenderSettings, Projector, ParticleSystem, ScreenText) so templates can author them. Their
/// field tables are defined beside the readers of the formats they share (layers, skies,
/// materials); the authored names are the components' field names.
///
///   { "type": "MeshRenderer", "shape": "box", "size": [4, 0.5, 12], "layer": "default",
///     "material": { "style": "course", "textureScale": [0.5, 0.5] } }
///
/// A material may start from a style the game named (LookNames) and override any field; so may a
/// shape. Layers are numbers 0 ... 31, "default" or a layer the game named; layer masks are lists
/// of layers or "all".
void RegisterGraphicsComponents(ComponentRegistry& registry);

class ReadContext;

/// Reads the fields of an authored material object ({"style": "rail", "color": [...], ...}) over
/// m, for other content that carries materials (skater colour schemes).
void ReadMaterial(const nlohmann::json& j, Material& m, ReadContext& ctx);

}  // namespace gv
