#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/graphics/Mesh.h"
#include "core/math/Color.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class MeshRenderer;
class Node;

/// One colour of the alternative palette: every colour within a band of hues, of a drawing layer
/// or of a texture's drawers, is shown as `color` instead.
struct PaletteSwap {
  std::string layer;            ///< drawing layer by its name ("hazard", "pickup"); empty: any layer
  std::string texture;          ///< only drawers with this texture ("hazard_stripes"); empty: any
  float hueFrom = 0.0f;         ///< degrees 0 ... 360; a band with hueFrom > hueTo wraps through red
  float hueTo = 360.0f;
  float minSaturation = 0.4f;   ///< 0 ... 1: greys, whites and near-blacks (trims, frames) are kept
  Color color = Color::White();  ///< what the band is shown as; the original alpha is kept

  static const FieldTable<PaletteSwap>& Fields();
};

/// An alternative palette laid over the default looks of what is drawn: the material colour and
/// the vertex colours of each matching drawer are swapped, and the defaults are kept so the
/// palette can be taken off again. The default looks themselves are never changed; a swapped
/// mesh is a recoloured copy shared by every drawer of the same mesh.
class ColourSafePalette {
 public:
  std::vector<PaletteSwap> swaps;

  /// Swaps the colours of every drawer under `root` (inactive ones too) that is not swapped yet.
  void Apply(Node& root);
  /// Gives every swapped drawer that still exists its default colours back.
  void Restore();
  /// Drawers currently shown in the palette's colours.
  size_t SwappedCount() const { return swapped_.size(); }

  /// The swapped colour of `color` on a drawer of `layer` with `texture`, or none when no swap
  /// matches.
  std::optional<Color> SwapFor(int layer, std::string_view texture, const Color& color) const;

 private:
  struct Swapped {
    CompRef<MeshRenderer> renderer;
    Color color;
    std::shared_ptr<const Mesh> mesh;
  };
  struct MeshCopy {
    std::weak_ptr<const Mesh> original;
    std::shared_ptr<const Mesh> recoloured;  ///< null: no vertex colour of it is swapped
  };

  void Swap(MeshRenderer& renderer);
  std::shared_ptr<const Mesh> Recoloured(const MeshRenderer& renderer);
  void ForgetDestroyed();

  std::vector<Swapped> swapped_;
  /// By the original mesh's id and the drawer's texture (which swaps apply depends on it).
  std::map<std::pair<uint64_t, std::string>, MeshCopy> meshes_;
};

}  // namespace gv
