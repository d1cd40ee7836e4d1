#pragma once

#include <vector>

#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "ui/framework/widgets/Switch.h"

namespace gv {

/// A label coloured by the tab's state.
struct SwitchTextColor {
  static const FieldTable<SwitchTextColor>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiText> text;
  Color onColor = Color::White();
  Color offColor = Color::White();
};
/// A picture tinted by the tab's state.
struct SwitchIconColor {
  static const FieldTable<SwitchIconColor>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiImage> image;
  Color onColor = Color::White();
  Color offColor = Color::White();
};
/// A rectangle whose height follows the tab's state (the selected tab stands taller).
struct SwitchSize {
  static const FieldTable<SwitchSize>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<RectTransform> rect;
  float onHeight = 0.0f;
  float offHeight = 0.0f;
};

/// One tab of a tab bar: setting IsOn recolours its labels and icons, swaps its pictures' sprites
/// and sets its sized rectangles' heights (their widths kept). Setting the same state again
/// applies the same presentation again.
class Tab final : public ComponentOf<Tab> {
 public:
  static constexpr std::string_view kTypeName = "Tab";
  static const FieldTable<Tab>& Fields();  ///< see RegisterFrameworkComponents

  CompRef<UiButton> button;
  std::vector<SwitchTextColor> labels;
  std::vector<SwitchIconColor> icons;
  std::vector<SwitchIcon> images;
  std::vector<SwitchSize> sizes;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);


 private:
  bool isOn_ = false;
};

}  // namespace gv
