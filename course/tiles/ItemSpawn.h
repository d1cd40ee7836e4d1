#pragma once

#include <map>
#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"

namespace gv {

/// Replaces itself, when it first becomes active, with one of several items copied under its
/// parent. Spawners sharing an itemID with preventDuplicates never show the same item twice in a
/// row, across tiles and runs.
class ItemSpawn final : public ComponentOf<ItemSpawn> {
 public:
  static constexpr std::string_view kTypeName = "ItemSpawn";
  static constexpr uint32_t kHooks = kHookStart;
  static const FieldTable<ItemSpawn>& Fields() {
    static const FieldTable<ItemSpawn> table{
        Field("itemPrefabs", &ItemSpawn::itemPrefabs),
        Field("itemID", &ItemSpawn::itemID),
        Field("preventDuplicates", &ItemSpawn::preventDuplicates),
    };
    return table;
  }

  std::vector<TemplateRef> itemPrefabs;
  int itemID = 0;
  bool preventDuplicates = false;  ///< with a single template that template is taken every time

  /// Index chosen last per item id; lives as long as the engine (cleared with the shared instances).
  static std::map<int, int>& ItemSelections();

  void OnStart() override;

 private:
  int ChooseIndex() const;
};

}  // namespace gv
