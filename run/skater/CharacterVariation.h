#pragma once

#include <string_view>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

class ComponentRegistry;
struct CharacterMaterial;
struct Skater;

/// Which of a skater's material lists a model is painted from.
enum class MaterialUse { Gameplay = 0, UI = 1, Thumbnail = 2 };

/// The colour of a skater model: sits on the model's root and repaints every part below it
/// that carries a MaterialSlot with the chosen colour scheme of its skater. The run's skater,
/// the shop model and the thumbnail each carry one, differing in `use`.
///
/// A model is an assembly of many drawers rather than one skinned mesh, so a scheme is a set of
/// slot materials and every marked drawer below the component takes its slot's material.
class CharacterVariation final : public ComponentOf<CharacterVariation> {
 public:
  static constexpr std::string_view kTypeName = "CharacterVariation";
  /// "skater" by name or number; "use": "Gameplay", "UI" or "Thumbnail".
  static const FieldTable<CharacterVariation>& Fields();

  SkaterType type = SkaterType::Default;  ///< whose colour schemes are used
  MaterialUse use = MaterialUse::Gameplay;

  /// Paints the model with colour scheme `index` of its list for `use`, wrapping the index by the
  /// number of gameplay materials (every list is indexed alike). Faults in the catalogue (no such
  /// skater, an empty or short list, an unknown scheme) are logged and leave the model as it is.
  void ReloadTexture(int index);
  /// The secondary colour chooses the scheme the same way as the main one.
  void SetSecondaryMaterialColor(int index) { ReloadTexture(index); }

 private:
  /// The scheme `index` of this component's list, or nullptr after logging why there is none.
  const CharacterMaterial* SchemeFor(const Skater& skater, int index) const;
  void Paint(const CharacterMaterial& scheme);
};

/// Registers the CharacterVariation and the MaterialSlot, read from their field tables.
void RegisterCharacterVariationComponents(ComponentRegistry& registry);

}  // namespace gv
