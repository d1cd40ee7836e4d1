#include "core/graphics/RegisterGraphicsComponents.h"

#include <algorithm>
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

namespace gv {

using nlohmann::json;

namespace {

bool ParseLayer(const json& value, int& out) {
  if (value.is_number_integer()) {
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

void ReadLayerMask(const json& j, std::string_view field, uint32_t& out, ReadContext& ctx) {
  const json* v = FieldReader::Member(j, field);
  if (v == nullptr) return;
  if (v->is_string() && v->get<std::string>() == "all") {
    out = layers::kAll;
    return;
  }
  if (v->is_array()) {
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
  ctx.Error(field, "expected a list of layers or \"all\"");
}

void ReadColorField(const json& j, std::string_view field, Color& out, ReadContext& ctx) { ctx.Read(j, field, out); }

/// Reads an optional nested object field with its own path in log lines.
template <typename F>
void ReadObject(const json& j, std::string_view field, ReadContext& ctx, F&& read) {
  const json* v = FieldReader::Member(j, field);
  if (v == nullptr) return;
  if (!v->is_object()) {
    ctx.Error(field, "expected an object");
    return;
  }
  ctx.PushPath(std::string(field));
  read(*v);
  ctx.PopPath();
}

void ReadSkyFields(const json& j, SkyMaterial& sky, ReadContext& ctx) {
  ReadColorField(j, "zenithColor", sky.zenithColor, ctx);
  ReadColorField(j, "horizonColor", sky.horizonColor, ctx);
  ReadColorField(j, "groundColor", sky.groundColor, ctx);
  ctx.Read(j, "horizonSharpness", sky.horizonSharpness);
  ReadColorField(j, "sunColor", sky.sunColor, ctx);
  ctx.Read(j, "sunSize", sky.sunSize);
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
    ctx.PushPath(std::string(field));
    ctx.Read(*v, "preset", preset);
    ctx.PopPath();
  } else {
    ctx.Error(field, "expected a sky name or an object");
    return;
  }
  if (!preset.empty() && !SkyMaterial::Named(preset, sky)) ctx.Error(field, "unknown sky \"" + preset + "\"");
  if (v->is_object()) ReadObject(j, field, ctx, [&](const json& object) { ReadSkyFields(object, sky, ctx); });
}

/// A generic shape by its kind, or one the game named; an unknown name draws a box.
std::shared_ptr<const Mesh> ReadShape(const json& j, ReadContext& ctx) {
  MeshShape shape;
  std::string kind = "box";
  if (ctx.Read(j, "shape", kind) && !MeshShapes::KindFromName(kind, shape.kind)) {
    if (const LookNames::ShapeReader* named = LookNames::Shape(kind)) return (*named)(j, ctx);
    ctx.Error("shape", "unknown shape \"" + kind + "\"; a box is drawn");
  }
  ctx.Read(j, "size", shape.size);
  ctx.Read(j, "radius", shape.radius);
  ctx.Read(j, "height", shape.height);
  ctx.Read(j, "segments", shape.segments);
  ctx.Read(j, "axis", shape.axis);
  return MeshShapes::Get(shape);
}

void ReadMeshRenderer(const json& j, MeshRenderer& r, ReadContext& ctx) {
  r.mesh = ReadShape(j, ctx);
  ReadObject(j, "material", ctx, [&](const json& m) { ReadMaterial(m, r.material, ctx); });
  ctx.Read(j, "visible", r.visible);
  ReadLayer(j, "layer", r.layer, ctx);
}

void ReadCamera(const json& j, Camera& c, ReadContext& ctx) {
  ctx.Read(j, "fieldOfView", c.fieldOfView);
  ctx.Read(j, "nearClip", c.nearClip);
  ctx.Read(j, "farClip", c.farClip);
  ctx.Read(j, "orthographic", c.orthographic);
  ctx.Read(j, "orthographicSize", c.orthographicSize);
  ctx.ReadEnum(j, "clearMode", c.clearMode, {"Skybox", "SolidColor", "DepthOnly"});
  ReadColorField(j, "backgroundColor", c.backgroundColor, ctx);
  ReadLayerMask(j, "cullingMask", c.cullingMask, ctx);
  ctx.Read(j, "depth", c.depth);
  if (c.nearClip <= 0.0f || c.farClip <= c.nearClip) {
    ctx.Error("farClip", "needs 0 < nearClip < farClip; using 0.3 and 400");
    c.nearClip = 0.3f;
    c.farClip = 400.0f;
  }
}

void ReadLight(const json& j, DirectionalLight& l, ReadContext& ctx) {
  ReadColorField(j, "color", l.color, ctx);
  ctx.Read(j, "intensity", l.intensity);
}

void ReadSettings(const json& j, RenderSettings& s, ReadContext& ctx) {
  ctx.Read(j, "fog", s.fog);
  ReadColorField(j, "fogColor", s.fogColor, ctx);
  ctx.Read(j, "fogStart", s.fogStart);
  ctx.Read(j, "fogEnd", s.fogEnd);
  ctx.ReadEnum(j, "ambientSource", s.ambientSource, {"Skybox", "Color"});
  ReadColorField(j, "ambientColor", s.ambientColor, ctx);
  ctx.Read(j, "ambientIntensity", s.ambientIntensity);
  ReadSky(j, "sky", s.sky, ctx);
  ctx.ReadEnum(j, "reflectionMode", s.reflectionMode, {"Skybox", "Custom"});
  ReadSky(j, "customReflection", s.customReflection, ctx);
  ctx.Read(j, "reflectionIntensity", s.reflectionIntensity);
}

void ReadProjector(const json& j, Projector& p, ReadContext& ctx) {
  std::string style;
  if (ctx.Read(j, "style", style)) {
    if (const Material* m = LookNames::Style(style)) {
      p.color = m->color;
      p.texture = m->texture;
    } else {
      ctx.Error("style", "unknown style \"" + style + "\"");
    }
  }
  ctx.Read(j, "size", p.size);
  ctx.Read(j, "nearClip", p.nearClip);
  ctx.Read(j, "farClip", p.farClip);
  ReadColorField(j, "color", p.color, ctx);
  ctx.Read(j, "texture", p.texture);
  ReadLayerMask(j, "receiverMask", p.receiverMask, ctx);
  ctx.Read(j, "visible", p.visible);
  ReadLayer(j, "layer", p.layer, ctx);
}

void ReadParticles(const json& j, ParticleSystem& p, ReadContext& ctx) {
  ctx.Read(j, "emissionRate", p.emissionRate);
  ctx.Read(j, "burstCount", p.burstCount);
  ctx.Read(j, "lifetimeMin", p.lifetimeMin);
  ctx.Read(j, "lifetimeMax", p.lifetimeMax);
  ctx.Read(j, "speedMin", p.speedMin);
  ctx.Read(j, "speedMax", p.speedMax);
  ctx.Read(j, "sizeStart", p.sizeStart);
  ctx.Read(j, "sizeEnd", p.sizeEnd);
  ReadColorField(j, "colorStart", p.colorStart, ctx);
  ReadColorField(j, "colorEnd", p.colorEnd, ctx);
  ctx.Read(j, "gravity", p.gravity);
  ctx.Read(j, "direction", p.direction);
  ctx.Read(j, "spreadAngle", p.spreadAngle);
  ctx.Read(j, "shapeRadius", p.shapeRadius);
  ctx.Read(j, "drag", p.drag);
  ctx.ReadEnum(j, "space", p.space, {"World", "Local"});
  ctx.ReadEnum(j, "blend", p.blend, {"Alpha", "Additive"});
  ctx.Read(j, "texture", p.texture);
  ctx.Read(j, "maxParticles", p.maxParticles);
  ctx.Read(j, "playOnStart", p.playOnStart);
  ctx.Read(j, "duration", p.duration);
  int seed = 0;
  if (ctx.Read(j, "seed", seed)) p.seed = static_cast<uint32_t>(seed);
  ReadLayer(j, "layer", p.layer, ctx);
  if (p.maxParticles < 0 || p.maxParticles > 10000) {
    ctx.Error("maxParticles", "must lie within 0 ... 10000; clamped");
    p.maxParticles = std::clamp(p.maxParticles, 0, 10000);
  }
}

void ReadScreenText(const json& j, ScreenText& t, ReadContext& ctx) {
  ctx.Read(j, "text", t.text);
  ctx.Read(j, "anchor", t.anchor);
  ctx.Read(j, "offset", t.offset);
  ctx.Read(j, "fontSize", t.fontSize);
  ctx.ReadEnum(j, "alignment", t.alignment, {"Left", "Center", "Right"});
  ReadColorField(j, "color", t.color, ctx);
  ReadColorField(j, "shadowColor", t.shadowColor, ctx);
  ctx.Read(j, "visible", t.visible);
}

}  // namespace

void ReadMaterial(const json& j, Material& m, ReadContext& ctx) {
  std::string style;
  if (ctx.Read(j, "style", style)) {
    if (const Material* named = LookNames::Style(style)) {
      m = *named;
    } else {
      ctx.Error("style", "unknown style \"" + style + "\"; plain white used");
    }
  }
  ReadColorField(j, "color", m.color, ctx);
  ctx.Read(j, "texture", m.texture);
  ctx.Read(j, "textureOffset", m.textureOffset);
  ctx.Read(j, "textureScale", m.textureScale);
  ctx.Read(j, "emission", m.emission);
  ctx.Read(j, "reflectivity", m.reflectivity);
  ctx.Read(j, "unlit", m.unlit);
  ctx.Read(j, "transparent", m.transparent);
  ctx.Read(j, "doubleSided", m.doubleSided);
  ctx.Read(j, "curved", m.curved);
  ctx.Read(j, "boxMapped", m.boxMapped);
  m.emission = std::clamp(m.emission, 0.0f, 1.0f);
  m.reflectivity = std::clamp(m.reflectivity, 0.0f, 1.0f);
}

void RegisterGraphicsComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>(ReadMeshRenderer);
  registry.Register<Camera>(ReadCamera);
  registry.Register<DirectionalLight>(ReadLight);
  registry.Register<RenderSettings>(ReadSettings);
  registry.Register<Projector>(ReadProjector);
  registry.Register<ParticleSystem>(ReadParticles);
  registry.Register<ScreenText>(ReadScreenText);
}

}  // namespace gv
