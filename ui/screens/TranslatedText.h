#pragma once

#include <string>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// A label whose text is the player's text of a translation key, set on the UiText beside it when
/// the label is first shown.
class TranslatedText final : public ComponentOf<TranslatedText> {
 public:
  static constexpr std::string_view kTypeName = "TranslatedText";
  static const FieldTable<TranslatedText>& Fields();
  static constexpr uint32_t kHooks = kHookStart;

  std::string key;

  void OnStart() override;
};

}  // namespace gv
