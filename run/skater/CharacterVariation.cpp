/*
 * Repaints a skater model in one of its catalogue colour schemes. ReloadTexture finds the skater,
 * SchemeFor turns the colour index into a scheme name from the list for this use and looks that
 * name up, and Paint hands the scheme's materials to the marked parts. Painting starts only once a
 * scheme is found, so a failed lookup never leaves a model half repainted.
 */
#include "run/skater/CharacterVariation.h"

#include <string>
#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/templates/ComponentRegistry.h"
#include "run/skater/MaterialSlot.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// Must stay in the order of MaterialUse: the field table reads the use by these names, and
// SchemeFor indexes them by the enum's value.
const std::vector<std::string_view> kUses{"Gameplay", "UI", "Thumbnail"};

const std::vector<std::string>& MaterialsFor(const Skater& skater, MaterialUse use) {
  switch (use) {
    case MaterialUse::UI: return skater.uiMaterials;
    case MaterialUse::Thumbnail: return skater.thumbnailMaterials;
    case MaterialUse::Gameplay: break;
  }
  return skater.gameplayMaterials;
}

std::string SkaterName(SkaterType type) {
  // A negative type becomes a huge index here, fails the range test and is shown as a number
  // instead of reading outside the names.
  const auto index = static_cast<size_t>(type);
  return index < SkaterTypeNames().size() ? std::string(SkaterTypeNames()[index]) : std::to_string(index);
}

}  // namespace

void CharacterVariation::ReloadTexture(int index) {
  const Skater* skater = ConstantsController::Shared().skaters.Find(type);
  if (skater == nullptr) {
    DevLog::Error(GetNode().Name(), "no catalogue skater " + SkaterName(type) + "; its colours stay as they are");
    return;
  }
  if (const CharacterMaterial* scheme = SchemeFor(*skater, index)) Paint(*scheme);
}

const CharacterMaterial* CharacterVariation::SchemeFor(const Skater& skater, int index) const {
  const auto count = static_cast<int>(skater.gameplayMaterials.size());
  const std::string who = "skater " + SkaterName(skater.type);
  if (count == 0) {
    DevLog::Error(who, "has no gameplay materials; its colours stay as they are");
    return nullptr;
  }
  // The remainder of a negative index is negative in C++, hence the second step: with 4 materials,
  // -1 gives (-1 + 4) % 4 = 3, and 5 gives 1. The empty list has to be turned away first, or this
  // would divide by zero.
  const auto wrapped = static_cast<size_t>(((index % count) + count) % count);
  const std::vector<std::string>& list = MaterialsFor(skater, use);
  // The index was wrapped by the gameplay count, so a shorter UI or thumbnail list can still be
  // overrun: with 4 gameplay and 3 UI materials, colour 3 stops here.
  if (wrapped >= list.size()) {
    DevLog::Error(who, "has " + std::to_string(list.size()) + " " + std::string(kUses[static_cast<size_t>(use)]) +
                           " materials, fewer than its " + std::to_string(count) +
                           " gameplay materials; colour " + std::to_string(wrapped) + " is not shown");
    return nullptr;
  }
  const CharacterMaterial* scheme = ConstantsController::Shared().skaters.FindMaterial(list[wrapped]);
  if (scheme == nullptr) DevLog::Error(who, "names the unknown colour scheme \"" + list[wrapped] + "\"");
  return scheme;
}

void CharacterVariation::Paint(const CharacterMaterial& scheme) {
  for (const MaterialSlot* marker : GetNode().GetComponentsInChildren<MaterialSlot>(true)) {
    if (marker->slot.empty()) continue;
    const Material* material = scheme.Find(marker->slot);
    MeshRenderer* drawer = marker->GetNode().GetComponent<MeshRenderer>();
    // A part keeps its present material when the scheme has no entry for its slot or its node has
    // no MeshRenderer; neither case is logged.
    if (material != nullptr && drawer != nullptr) drawer->material = *material;
  }
}

const FieldTable<CharacterVariation>& CharacterVariation::Fields() {
  static const FieldTable<CharacterVariation> table{
      Field("skater", &CharacterVariation::type, SkaterTypeNames()),
      Field("use", &CharacterVariation::use, kUses),
  };
  return table;
}

void RegisterCharacterVariationComponents(ComponentRegistry& registry) {
  registry.Register<CharacterVariation>();
  registry.Register<MaterialSlot>();
}

}  // namespace gv
