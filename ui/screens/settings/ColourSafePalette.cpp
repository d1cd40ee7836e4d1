/*
 * Replaces material and vertex colours that fall in configured hue bands and keeps what is needed
 * to undo it. Apply walks the drawers under a node and skips those already in swapped_; Swap
 * records a drawer's own colour and mesh before changing them, and Restore puts them back and
 * empties both stores. SwapFor decides for materials and vertices alike, and Recoloured remembers
 * its mesh copies in meshes_.
 */
#include "ui/screens/settings/ColourSafePalette.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/graphics/LookNames.h"
#include "core/graphics/MeshRenderer.h"
#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"

namespace gv {

namespace {

constexpr Range kHueRange{0.0, 360.0};  ///< degrees round the colour wheel, red at 0

struct HueAndSaturation {
  float hue = 0.0f;  ///< degrees 0 ... 360
  float saturation = 0.0f;
};

// The strongest channel picks the sector of the wheel and the difference of the other two shifts
// the hue within it. Orange (1, 0.5, 0) gives 60 * 0.5 = 30 degrees and saturation 1. Black and
// greys return hue 0 and saturation 0, which also avoids dividing by zero.
HueAndSaturation HueAndSaturationOf(const Color& c) {
  const float high = std::max({c.r, c.g, c.b});
  const float low = std::min({c.r, c.g, c.b});
  const float range = high - low;
  if (high <= 0.0f || range <= 0.0f) return {};
  float hue = 0.0f;
  if (high == c.r) {
    // Adding 6 keeps the hue from going negative when blue exceeds green: (1, 0, 0.5) gives -0.5 +
    // 6 = 5.5, so 330 degrees.
    hue = 60.0f * std::fmod((c.g - c.b) / range + 6.0f, 6.0f);
  } else if (high == c.g) {
    hue = 60.0f * ((c.b - c.r) / range + 2.0f);
  } else {
    hue = 60.0f * ((c.r - c.g) / range + 4.0f);
  }
  return {hue, range / high};
}

// Both ends belong to the band. From 340 to 20 wraps, so 350 and 10 are inside and 180 is not.
bool InBand(float hue, float from, float to) { return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to; }

}  // namespace

const FieldTable<PaletteSwap>& PaletteSwap::Fields() {
  static const FieldTable<PaletteSwap> table{
      Field("layer", &PaletteSwap::layer),
      Field("texture", &PaletteSwap::texture),
      Field("hueFrom", &PaletteSwap::hueFrom, kHueRange),
      Field("hueTo", &PaletteSwap::hueTo, kHueRange),
      Field("minSaturation", &PaletteSwap::minSaturation, kFractionRange),
      Field("color", &PaletteSwap::color),
  };
  return table;
}

std::optional<Color> ColourSafePalette::SwapFor(int layer, std::string_view texture, const Color& color) const {
  const HueAndSaturation hs = HueAndSaturationOf(color);
  // The first matching swap wins, so their order matters where bands overlap.
  for (const PaletteSwap& swap : swaps) {
    if (!swap.layer.empty() && LookNames::Layer(swap.layer) != layer) continue;
    if (!swap.texture.empty() && swap.texture != texture) continue;
    if (hs.saturation < swap.minSaturation || !InBand(hs.hue, swap.hueFrom, swap.hueTo)) continue;
    return Color{swap.color.r, swap.color.g, swap.color.b, color.a};
  }
  return std::nullopt;
}

void ColourSafePalette::Apply(Node& root) {
  ForgetDestroyed();
  std::set<const MeshRenderer*> done;
  for (const Swapped& s : swapped_) done.insert(s.renderer.Get());
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!done.contains(renderer)) Swap(*renderer);
  }
}

void ColourSafePalette::Swap(MeshRenderer& renderer) {
  const std::optional<Color> color = SwapFor(renderer.layer, renderer.material.texture, renderer.material.color);
  std::shared_ptr<const Mesh> mesh = renderer.mesh != nullptr ? Recoloured(renderer) : nullptr;
  // An unchanged drawer is not recorded, so a later Apply looks at it again.
  if (!color && mesh == nullptr) return;
  // Saved before the assignments below; afterwards the palette's colours would be kept as the
  // defaults.
  swapped_.push_back({&renderer, renderer.material.color, renderer.mesh});
  if (color) renderer.material.color = *color;
  if (mesh != nullptr) renderer.mesh = std::move(mesh);
}

std::shared_ptr<const Mesh> ColourSafePalette::Recoloured(const MeshRenderer& renderer) {
  const std::shared_ptr<const Mesh>& mesh = renderer.mesh;
  const std::pair<uint64_t, std::string> key{mesh->Id(), renderer.material.texture};
  const auto known = meshes_.find(key);
  if (known != meshes_.end()) return known->second.recoloured;
  std::vector<MeshVertex> vertices = mesh->Vertices();
  bool changed = false;
  for (MeshVertex& v : vertices) {
    if (const std::optional<Color> swapped = SwapFor(renderer.layer, renderer.material.texture, v.color)) {
      v.color = *swapped;
      changed = true;
    }
  }
  std::shared_ptr<const Mesh> copy = changed ? std::make_shared<const Mesh>(std::move(vertices), mesh->Indices()) : nullptr;
  // A null copy is stored too, so a mesh without matching vertex colours is not scanned again
  // while its entry lasts.
  meshes_[key] = {mesh, copy};
  return copy;
}

void ColourSafePalette::Restore() {
  for (Swapped& s : swapped_) {
    if (MeshRenderer* renderer = s.renderer.Get()) {
      renderer->material.color = s.color;
      renderer->mesh = std::move(s.mesh);
    }
  }
  swapped_.clear();
  meshes_.clear();
}

// Drawers go first: a Swapped record holds its original mesh strongly, so that mesh could not
// expire while the record of a destroyed drawer remained.
void ColourSafePalette::ForgetDestroyed() {
  std::erase_if(swapped_, [](const Swapped& s) { return s.renderer.Get() == nullptr; });
  // Meshes of tiles that have been passed are gone; their copies go with them.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.original.expired(); });
}

}  // namespace gv
