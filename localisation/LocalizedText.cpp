/*
 * Fills a label once, on start, with the text that the shared TranslationSource gives for its key.
 */
#include "localisation/LocalizedText.h"

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "localisation/TranslationSource.h"

namespace gv {

const FieldTable<LocalizedText>& LocalizedText::Fields() {
  static const FieldTable<LocalizedText> table{
      Field("key", &LocalizedText::key),
      Field("text", &LocalizedText::text),
  };
  return table;
}

void LocalizedText::OnStart() {
  UiText* label = text.Get();
  if (label == nullptr) label = GetNode().GetComponent<UiText>();
  if (label == nullptr) {
    DevLog::Error("label " + GetNode().Name(), "a LocalizedText needs a UiText to fill; nothing shown");
    return;
  }
  // The source is looked up at this moment, so one installed later has no effect on this label.
  label->text = TranslationSource::Shared().GetString(key);
}

}  // namespace gv
