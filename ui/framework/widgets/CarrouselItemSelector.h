#pragma once

#include <vector>

#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class CarrouselItemSelector;
class RectTransform;

/// Told when the carousel's selected item changes.
class CarrouselItemSelectorDelegate {
 public:
  virtual ~CarrouselItemSelectorDelegate() = default;
  virtual void CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) = 0;
};

/// A horizontal row of items (its direct children) dragged sideways by the pointer; once let go
/// it glides to the nearest item at 700 units a second and selects it.
class CarrouselItemSelector final : public ComponentOf<CarrouselItemSelector> {
 public:
  static constexpr std::string_view kTypeName = "CarrouselItemSelector";
  static const FieldTable<CarrouselItemSelector>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static constexpr float kSnapSpeed = 700.0f;  ///< units per second

  std::vector<CompRef<RectTransform>> items;
  CompRef<RectTransform> rectTransform;
  bool isInputActive = false;
  Vec3 previousMousePosition;
  float offset = 0.0f;   ///< horizontal scroll, layout units (0 shows item 0; negative goes right)
  float padding = 0.0f;  ///< gap between items, layout units
  int selectedItem = 0;
  CarrouselItemSelectorDelegate* delegate = nullptr;

  void Initialize();
  void ReloadItems();
  float OffsetForItem(int index) const;
  void SelectItem(int index);
  void FocusOnItem(int index);

  /// One frame of the carousel's work with the pointer in pixels (the engine's frame passes the
  /// primary pointer).
  void Step(float frameTime, bool pressed, bool held, bool released, Vec2 pointer);

  void OnStart() override { Initialize(); }
  void OnFrame() override;

 private:
  float ItemWidth(int index) const;
  int NearestItem() const;
};

}  // namespace gv
