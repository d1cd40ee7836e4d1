#pragma once

#include <string>
#include <vector>

#include "core/math/Color.h"
#include "core/templates/TemplateRef.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// One skater of the catalogue.
struct Skater {
  SkaterType type = SkaterType::Default;
  TemplateRef gameplayPrefab;   ///< the model ridden in a run
  TemplateRef shopPrefab;       ///< the model shown in the shop
  TemplateRef thumbnailPrefab;  ///< the shop thumbnail
  bool variations = true;       ///< offers the previous and next colour buttons
  bool colors = false;          ///< offers the secondary-colour slider
  std::vector<std::string> gameplayMaterials, uiMaterials, thumbnailMaterials;  ///< one per colour
};

struct SkatersDataModule {
  std::vector<Skater> items;
  std::vector<SkaterType> storeOrder;
  std::vector<Color> colors;             ///< indexed by the saved CharacterColor
  std::vector<Color> colorSliderColors;  ///< indexed by the saved CharacterVariantIndex
  TemplateRef shopItemPrefab;
  std::string shopAnimatorController, gameEndAnimatorController;

  /// The first skater of that type, or nullptr.
  const Skater* Find(SkaterType type) const;
};

/// One board of the catalogue.
struct Board {
  BoardType type = BoardType::B1;
  TemplateRef gameplayPrefab;
  TemplateRef shopPrefab;
};

struct BoardsDataModule {
  std::vector<Board> items;
  std::vector<BoardType> storeOrder;
  TemplateRef shopItemPrefab;
  std::string shopAnimatorController;

  const Board* Find(BoardType type) const;
};

}  // namespace gv
