#pragma once

#include <vector>

#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RectTransform;

/// A vertical list of rows (its direct children, anchored at its centre) scrolled by dragging:
/// it glides on after a flick and slows down, follows the finger ever more stiffly past either
/// end (a rubber band) and springs back once let go.
class VerticalTableView final : public ComponentOf<VerticalTableView> {
 public:
  static constexpr std::string_view kTypeName = "VerticalTableView";
  static const FieldTable<VerticalTableView>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;

  std::vector<CompRef<RectTransform>> items;
  float padding = 0.0f;  ///< gap between rows, layout units
  bool centerWhenMinimalContent = false;
  bool limitArea = true;  ///< drags start only inside the table's rectangle
  CompRef<RectTransform> rectTransform;
  bool isInputActive = false;
  Vec3 previousMousePosition;
  float scrollAmount = 0.0f;  ///< grows as the content moves up, layout units
  float velocityY = 0.0f;     ///< layout units per frame

  void Initialize();
  void DeleteAllItems();
  void ReloadItemsFromChildren();
  float GetHeightOfItems() const;

  /// One frame of the table's work with the pointer in pixels.
  void Step(float frameTime, bool pressed, bool held, bool released, Vec2 pointer);

  void OnStart() override { Initialize(); }
  void OnFrame() override;

 private:
  void Scroll(float frameTime, float contentHeight, float viewHeight);
  void LayOut(float viewHeight);
  void Drag(float frameTime, bool pressed, bool held, bool released, Vec2 pointer, float contentHeight, float viewHeight);
};

}  // namespace gv
