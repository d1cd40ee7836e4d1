#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RectTransform;
class UiImage;

/// A widget the gamepad's focus can reach. It rests at `startPosition` (its anchored position)
/// and `startScale`; the focus controller leans and grows it from there while it is focused.
class FocusableView final : public ComponentOf<FocusableView> {
 public:
  static constexpr std::string_view kTypeName = "FocusableView";
  static const FieldTable<FocusableView>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookStart;

  CompRef<RectTransform> rectTransform;  ///< its own rectangle (taken at start when not given)
  Vec3 startPosition;                    ///< resting anchored position, layout units
  Vec3 startScale{1, 1, 1};
  bool hasRestingPlacement = false;  ///< false: the placement at start is the resting one
  bool focusEnabled = true;          ///< false: moves pass it by (a refresh may still focus it)
  CompRef<UiImage> highlight;        ///< shown while focused (optional)

  void SetFocused(bool focused);

  void OnStart() override;
};

}  // namespace gv
