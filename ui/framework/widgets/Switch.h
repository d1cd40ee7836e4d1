#pragma once

#include <string>
#include <vector>

#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RectTransform;
class UiButton;
class UiImage;
class UiText;

/// A label that reads one text when on and another when off.
struct SwitchText {
  static const FieldTable<SwitchText>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiText> text;
  std::string onText;
  std::string offText;
};
/// A picture that shows one sprite when on and another when off.
struct SwitchIcon {
  static const FieldTable<SwitchIcon>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiImage> image;
  std::string onSprite;
  std::string offSprite;
};

/// A two-state control: setting IsOn shows each label's on or off text and each icon's on or off
/// sprite. What a press does is the screen's business (it listens to `button`).
class Switch final : public ComponentOf<Switch> {
 public:
  static constexpr std::string_view kTypeName = "Switch";
  static const FieldTable<Switch>& Fields();  ///< see RegisterFrameworkComponents

  std::vector<SwitchText> labels;
  std::vector<SwitchIcon> icons;
  CompRef<UiButton> button;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);


 private:
  bool isOn_ = false;
};

}  // namespace gv
