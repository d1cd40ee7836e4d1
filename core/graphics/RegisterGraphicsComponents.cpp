/*
 * Connects authored JSON to the drawing components: static tables pair JSON fields with members,
 * and richer formats such as layer names, masks, skies and materials go through reader functions
 * named in those tables. RegisterGraphicsComponents hands the component types to the registry,
 * some with an extra function that sees the whole JSON object and settles what one field alone
 * cannot. Bad input is reported to the ReadContext and reading goes on, with the target left as it
 * was or given a fallback.
 */
#include "core/graphics/RegisterGraphicsComponents.h"

#include <optional>

#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/LookNames.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderSettings.h"
#include "core/graphics/ScreenText.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TunedRanges.h"

namespace gv {

using nlohmann::json;

namespace {

// Writes out only on success, so callers can pass a live member and keep its value when the input
// is bad. Both ends of the range count: 31 is taken, 32 is refused.
bool ParseLayer(const json& value, int& out) {
  if (value.is_number_integer()) {
    // Taken as 64 bits so the range test sees the written number: 4294967296 narrowed to a 32-bit
    // int first would turn into 0 and pass as a layer.
    const auto n = value.get<long long>();
    if (n < 0 || n > 31) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (!value.is_string()) return false;
  const std::optional<int> named = LookNames::Layer(value.get<std::string>());
  if (named) out = *named;
  return named.has_value();
}

void ReadLayer(const json& j, std::string_view field, int& out, ReadContext& ctx) {
  const json* v = FieldReader::Member(j, field);
  if (v != nullptr && !ParseLayer(*v, out)) ctx.Error(field, "expected a layer (0 ... 31 or a layer name)");
}

// The list replaces the old mask instead of adding to it, so an empty list gives 0 and matches no
// layer.
void ReadLayerMask(const json& j, std::string_view field, uint32_t& out, ReadContext& ctx) {
  const json* v = FieldReader::Member(j, field);
  if (v == nullptr) return;
  if (v->is_string() && v->get<std::string>() == "all") {
    out = layers::kAll;
    return;
  }
  if (v->is_array()) {
    // Gathered apart from out so that one bad entry voids the whole list: [0, 40] sets layer 0
    // here, fails at 40 and leaves out untouched.
    uint32_t mask = 0;
    for (const json& entry : *v) {
      int layer = 0;
      if (!ParseLayer(entry, layer)) {
        ctx.Error(field, "expected a list of layers; mask left as it was");
        return;
      }
      mask |= layers::Bit(layer);
    }
    out = mask;
    return;
  }
  // A lone layer lands here as well; layer 3 has to be written as [3].
  ctx.Error(field, "expected a list of layers or \"all\"");
}

/// Reads an optional nested object field with its own path in log lines.
template <typename F>
void ReadObject(const json& j, std::string_view field, ReadContext& ctx, F&& read) {
  const json* v = FieldReader::Member(j, field);
  if (v == nullptr) return;
  if (!v->is_object()) {
    ctx.Error(field, "expected an object");
    return;
  }
  // Pushed after the early returns, so the push meets its pop and errors about the field itself
  // are not logged beneath its own path.
  ctx.PushPath(std::string(field));
  read(*v);
  ctx.PopPath();
}

const FieldTable<SkyMaterial>& SkyFields() {
  static const FieldTable<SkyMaterial> table{
      Field("zenithColor", &SkyMaterial::zenithColor),
      Field("horizonColor", &SkyMaterial::horizonColor),
      Field("groundColor", &SkyMaterial::groundColor),
      Field("horizonSharpness", &SkyMaterial::horizonSharpness),
      Field("sunColor", &SkyMaterial::sunColor),
      Field("sunSize", &SkyMaterial::sunSize),
  };
  return table;
}

/// A sky is a preset's name ("sky_sunset") or an object of colours, which may start from a
/// preset ("preset": "sky_day").
void ReadSky(const json& j, std::string_view field, SkyMaterial& sky, ReadContext& ctx) {
  const json* v = FieldReader::Member(j, field);
  if (v == nullptr) return;
  std::string preset;
  if (v->is_string()) {
    preset = v->get<std::string>();
  } else if (v->is_object()) {
    // ReadObject is not used yet because the preset has to be known before any colour is applied;
    // the path is pushed by hand so that an error names the preset under this field.
    ctx.PushPath(std::string(field));
    ctx.Read(*v, "preset", preset);
    ctx.PopPath();
  } else {
    ctx.Error(field, "expected a sky name or an object");
    return;
  }
  // The preset goes in before the colours: with {"preset": "sky_day", "sunSize": 2} the other
  // order would let sky_day overwrite the 2. After an unknown name the object's own fields are
  // still read.
  if (!preset.empty() && !SkyMaterial::Named(preset, sky)) ctx.Error(field, "unknown sky \"" + preset + "\"");
  if (v->is_object()) ReadObject(j, field, ctx, [&](const json& object) { SkyFields().Read(object, sky, ctx); });
}

/// The shape fields sit on the drawer's own object; they pick one of the shared meshes.
const FieldTable<MeshShape>& MeshShapeFields() {
  static const FieldTable<MeshShape> table{
      Field("size", &MeshShape::size),
      Field("radius", &MeshShape::radius),
      Field("height", &MeshShape::height),
      Field("segments", &MeshShape::segments),
      Field("axis", &MeshShape::axis),
  };
  return table;
}

/// A generic shape by its kind, or one the game named; an unknown name draws a box.
std::shared_ptr<const Mesh> ReadShape(const json& j, ReadContext& ctx) {
  MeshShape shape;
  std::string kind = "box";
  // Built-in kinds are asked first, so a game shape with the same name as one of them is not
  // reached. Without a shape field no name is looked up and shape.kind keeps MeshShape's default.
  if (ctx.Read(j, "shape", kind) && !MeshShapes::KindFromName(kind, shape.kind)) {
    if (const LookNames::ShapeReader* named = LookNames::Shape(kind)) return (*named)(j, ctx);
    ctx.Error("shape", "unknown shape \"" + kind + "\"; a box is drawn");
  }
  MeshShapeFields().Read(j, shape, ctx);
  return MeshShapes::Get(shape);
}

void ReadMaterialObject(const json& j, std::string_view field, Material& m, ReadContext& ctx) {
  ReadObject(j, field, ctx, [&](const json& object) { ReadMaterial(object, m, ctx); });
}

// Goes through int, so a negative seed wraps: -1 becomes 4294967295. The old seed stays when the
// field is absent or not readable.
void ReadSeed(const json& j, std::string_view field, uint32_t& seed, ReadContext& ctx) {
  int value = 0;
  if (ctx.Read(j, field, value)) seed = static_cast<uint32_t>(value);
}

/// A decal's style is where it starts from: the colour and texture written beside it win.
void ApplyProjectorStyle(const json& j, Projector& p, ReadContext& ctx) {
  std::string style;
  if (!ctx.Read(j, "style", style)) return;
  const Material* m = LookNames::Style(style);
  if (m == nullptr) {
    ctx.Error("style", "unknown style \"" + style + "\"");
    return;
  }
  // Presence in the JSON decides, not the value, so a colour written equal to the default still
  // beats the style. NameOf takes the JSON name from the table, which keeps this test right if the
  // field is renamed there.
  if (FieldReader::Member(j, Projector::Fields().NameOf(&Projector::color)) == nullptr) p.color = m->color;
  if (FieldReader::Member(j, Projector::Fields().NameOf(&Projector::texture)) == nullptr) p.texture = m->texture;
}

/// A camera that clips nothing or everything draws nothing useful; both clips fall back together.
void CheckClips(const json&, Camera& c, ReadContext& ctx) {
  // Equal clips fail as well. Mending only one could leave the pair reversed: a nearClip of 500
  // would still lie beyond a farClip of 400. Orthographic cameras are held to the same rule, so a
  // nearClip of 0 is replaced there too.
  if (c.nearClip <= 0.0f || c.farClip <= c.nearClip) {
    ctx.Error("farClip", "needs 0 < nearClip < farClip; using 0.3 and 400");
    c.nearClip = 0.3f;
    c.farClip = 400.0f;
  }
}

const FieldTable<Material>& MaterialFields() {
  static const FieldTable<Material> table{
      Field("color", &Material::color),
      Field("texture", &Material::texture),
      Field("textureOffset", &Material::textureOffset),
      Field("textureScale", &Material::textureScale),
      Field("emission", &Material::emission, kFractionRange),
      Field("reflectivity", &Material::reflectivity, kFractionRange),
      Field("unlit", &Material::unlit),
      Field("transparent", &Material::transparent),
      Field("doubleSided", &Material::doubleSided),
      Field("curved", &Material::curved),
      Field("boxMapped", &Material::boxMapped),
  };
  return table;
}

}  // namespace

// The mesh has no entry because it depends on several fields at once; ReadShape builds it in the
// function given at registration.
const FieldTable<MeshRenderer>& MeshRenderer::Fields() {
  static const FieldTable<MeshRenderer> table{
      Field("material", &MeshRenderer::material, ReadMaterialObject),
      Field("visible", &MeshRenderer::visible),
      Field("layer", &MeshRenderer::layer, ReadLayer),
  };
  return table;
}

const FieldTable<Camera>& Camera::Fields() {
  static const FieldTable<Camera> table{
      Field("fieldOfView", &Camera::fieldOfView),
      Field("nearClip", &Camera::nearClip),
      Field("farClip", &Camera::farClip),
      Field("orthographic", &Camera::orthographic),
      Field("orthographicSize", &Camera::orthographicSize),
      Field("clearMode", &Camera::clearMode, {"Skybox", "SolidColor", "DepthOnly"}),
      Field("backgroundColor", &Camera::backgroundColor),
      Field("cullingMask", &Camera::cullingMask, ReadLayerMask),
      Field("depth", &Camera::depth),
      Field("silhouetteMask", &Camera::silhouetteMask, ReadLayerMask),
      Field("silhouetteColor", &Camera::silhouetteColor),
      Field("silhouetteDistance", &Camera::silhouetteDistance),
  };
  return table;
}

const FieldTable<DirectionalLight>& DirectionalLight::Fields() {
  static const FieldTable<DirectionalLight> table{
      Field("color", &DirectionalLight::color),
      Field("intensity", &DirectionalLight::intensity),
  };
  return table;
}

// The choice names stand in the order of their enums, Skybox 0 and Color 1, Skybox 0 and Custom 1,
// so a new enumerator needs its name at the matching place.
const FieldTable<RenderSettings>& RenderSettings::Fields() {
  static const FieldTable<RenderSettings> table{
      Field("fog", &RenderSettings::fog),
      Field("fogColor", &RenderSettings::fogColor),
      Field("fogStart", &RenderSettings::fogStart),
      Field("fogEnd", &RenderSettings::fogEnd),
      Field("ambientSource", &RenderSettings::ambientSource, {"Skybox", "Color"}),
      Field("ambientColor", &RenderSettings::ambientColor),
      Field("ambientIntensity", &RenderSettings::ambientIntensity),
      Field("sky", &RenderSettings::sky, ReadSky),
      Field("reflectionMode", &RenderSettings::reflectionMode, {"Skybox", "Custom"}),
      Field("customReflection", &RenderSettings::customReflection, ReadSky),
      Field("reflectionIntensity", &RenderSettings::reflectionIntensity),
  };
  return table;
}

// The layer decides which cameras show the decal, receiverMask which drawers it falls on.
// ApplyProjectorStyle looks up the JSON names of color and texture here, so both entries have to
// stay.
const FieldTable<Projector>& Projector::Fields() {
  static const FieldTable<Projector> table{
      Field("size", &Projector::size),
      Field("nearClip", &Projector::nearClip),
      Field("farClip", &Projector::farClip),
      Field("color", &Projector::color),
      Field("texture", &Projector::texture),
      Field("receiverMask", &Projector::receiverMask, ReadLayerMask),
      Field("visible", &Projector::visible),
      Field("layer", &Projector::layer, ReadLayer),
  };
  return table;
}

const FieldTable<ParticleSystem>& ParticleSystem::Fields() {
  static const FieldTable<ParticleSystem> table{
      Field("emissionRate", &ParticleSystem::emissionRate, kEmissionRange),
      Field("burstCount", &ParticleSystem::burstCount, Range{0, 10000}),
      Field("lifetimeMin", &ParticleSystem::lifetimeMin, kDurationRange),
      Field("lifetimeMax", &ParticleSystem::lifetimeMax, kDurationRange),
      Field("speedMin", &ParticleSystem::speedMin, kSignedSpeedRange),
      Field("speedMax", &ParticleSystem::speedMax, kSignedSpeedRange),
      Field("sizeStart", &ParticleSystem::sizeStart, kLengthRange),
      Field("sizeEnd", &ParticleSystem::sizeEnd, kLengthRange),
      Field("colorStart", &ParticleSystem::colorStart),
      Field("colorEnd", &ParticleSystem::colorEnd),
      Field("gravity", &ParticleSystem::gravity),
      Field("direction", &ParticleSystem::direction),
      Field("spreadAngle", &ParticleSystem::spreadAngle),
      Field("shapeRadius", &ParticleSystem::shapeRadius, kLengthRange),
      Field("drag", &ParticleSystem::drag),
      Field("space", &ParticleSystem::space, {"World", "Local"}),
      Field("blend", &ParticleSystem::blend, {"Alpha", "Additive"}),
      Field("texture", &ParticleSystem::texture),
      // Every live particle is simulated and drawn; more than this is a typo, not an effect.
      Field("maxParticles", &ParticleSystem::maxParticles, Range{0, 10000}),
      Field("playOnStart", &ParticleSystem::playOnStart),
      Field("duration", &ParticleSystem::duration, kDurationRange),
      Field("seed", &ParticleSystem::seed, ReadSeed),
      Field("layer", &ParticleSystem::layer, ReadLayer),
  };
  return table;
}

const FieldTable<ScreenText>& ScreenText::Fields() {
  static const FieldTable<ScreenText> table{
      Field("text", &ScreenText::text),
      Field("anchor", &ScreenText::anchor),
      Field("offset", &ScreenText::offset),
      Field("fontSize", &ScreenText::fontSize),
      Field("alignment", &ScreenText::alignment, {"Left", "Center", "Right"}),
      Field("color", &ScreenText::color),
      Field("shadowColor", &ScreenText::shadowColor),
      Field("visible", &ScreenText::visible),
  };
  return table;
}

void ReadMaterial(const json& j, Material& m, ReadContext& ctx) {
  // The style comes first: a material starts from its role's look and overrides what it writes.
  std::string style;
  if (ctx.Read(j, "style", style)) {
    if (const Material* named = LookNames::Style(style)) {
      // Replaces every field of m, including values the caller had set, so nothing read from the
      // table may come before it.
      m = *named;
    } else {
      // m is not touched here: it keeps what the caller passed in, and the fields below are still
      // read over it.
      ctx.Error("style", "unknown style \"" + style + "\"; plain white used");
    }
  }
  MaterialFields().Read(j, m, ctx);
}

void RegisterGraphicsComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>(
      [](const json& j, MeshRenderer& r, ReadContext& ctx) { r.mesh = ReadShape(j, ctx); });
  // CheckClips judges the values in the camera, not the JSON, so it needs both clips filled in by
  // the time it runs.
  registry.Register<Camera>(CheckClips);
  registry.Register<DirectionalLight>();
  registry.Register<RenderSettings>();
  registry.Register<Projector>(ApplyProjectorStyle);
  registry.Register<ParticleSystem>();
  registry.Register<ScreenText>();
}

}  // namespace gv
