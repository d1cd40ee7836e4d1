/*
 * Replaces the text of the UiText on the same node with the translation of its key, once, when the
 * component starts. A later change of key or language is not picked up here.
 */
#include "ui/screens/TranslatedText.h"

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"

namespace gv {

const FieldTable<TranslatedText>& TranslatedText::Fields() {
  static const FieldTable<TranslatedText> table{Field("key", &TranslatedText::key)};
  return table;
}

void TranslatedText::OnStart() {
  UiText* label = GetNode().GetComponent<UiText>();
  if (label == nullptr) {
    DevLog::Error("label " + GetNode().Name(), "a TranslatedText needs a UiText beside it; the text stays as authored");
    return;
  }
  // Overwrites whatever text the layout gave the label.
  label->text = TranslationSource::Shared().GetString(key);
}

}  // namespace gv
