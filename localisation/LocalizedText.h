#pragma once

#include <string>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/ui/UiText.h"

namespace gv {

/// A label that shows the player's text of a translation key: when the label first starts it
/// takes the text of its key in the language of the moment, and keeps it from then on, so code
/// that later writes the label is not overwritten.
class LocalizedText final : public ComponentOf<LocalizedText> {
 public:
  static constexpr std::string_view kTypeName = "LocalizedText";
  static constexpr uint32_t kHooks = kHookStart;
  static const FieldTable<LocalizedText>& Fields();

  std::string key;
  /// The label it belongs to; when unset, the UiText on its own node.
  CompRef<UiText> text;

  void OnStart() override;
};

}  // namespace gv
