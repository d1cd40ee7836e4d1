#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/graphics/Material.h"
#include "core/math/Color.h"
#include "core/templates/TemplateRef.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// One skater of the catalogue.
struct Skater {
  SkaterType type = SkaterType::Default;
  int price = 0;                ///< coins; 0: free, unlocked by its buy button at once
  std::string nameKey;          ///< translation key of the name the shop shows
  TemplateRef gameplayPrefab;   ///< the model ridden in a run
  TemplateRef shopPrefab;       ///< the model shown in the shop
  TemplateRef thumbnailPrefab;  ///< the shop thumbnail
  bool variations = true;       ///< offers the previous and next colour buttons
  bool colors = false;          ///< offers the secondary-colour slider
  std::vector<std::string> gameplayMaterials, uiMaterials, thumbnailMaterials;  ///< one per colour
};

/// One colour scheme of a skater model, named by the skater's material lists: the look of each
/// paint slot its parts are in ("fur", "shirt", "shoes" ...). Slots it does not name keep the
/// look the model was authored with.
struct CharacterMaterial {
  std::vector<std::pair<std::string, Material>> slots;  ///< in authored order, each slot once

  /// The material of that slot, or nullptr.
  const Material* Find(std::string_view slot) const;
};

struct SkatersDataModule {
  std::vector<Skater> items;
  /// The colour schemes the items' material lists name, by name.
  std::map<std::string, CharacterMaterial, std::less<>> materials;
  std::vector<SkaterType> storeOrder;
  std::vector<Color> colors;             ///< indexed by the saved CharacterColor
  std::vector<Color> colorSliderColors;  ///< indexed by the saved CharacterVariantIndex
  TemplateRef shopItemPrefab;
  std::string shopAnimatorController, gameEndAnimatorController;

  /// The first skater of that type, or nullptr.
  const Skater* Find(SkaterType type) const;
  /// The colour scheme of that name, or nullptr.
  const CharacterMaterial* FindMaterial(std::string_view name) const;
};

/// One board of the catalogue.
struct Board {
  BoardType type = BoardType::B1;
  int price = 0;  ///< coins; 0: free, unlocked by its buy button at once
  TemplateRef gameplayPrefab;
  TemplateRef shopPrefab;
};

struct BoardsDataModule {
  std::vector<Board> items;
  std::vector<BoardType> storeOrder;
  TemplateRef shopItemPrefab;
  std::string shopAnimatorController, gameEndAnimatorController;

  const Board* Find(BoardType type) const;
};

}  // namespace gv
