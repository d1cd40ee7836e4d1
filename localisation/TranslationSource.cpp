#include "localisation/TranslationSource.h"

#include <memory>

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "localisation/TranslationTable.h"

namespace gv {

namespace {
constexpr const char* kEnglishTableFile = "localisation/translations.json";

// The default table, read again after every engine teardown (the slot is cleared with the rest).
struct DefaultTable {
  TranslationTable table;
};

const TranslationSource& DefaultSource() {
  static std::unique_ptr<DefaultTable> storage;
  if (DefaultTable* loaded = SharedSlot<DefaultTable>::Get()) return loaded->table;
  storage = std::make_unique<DefaultTable>();
  if (Engine::HasCurrent()) {
    storage->table =
        TranslationTable::ReadFile(Engine::Current().Templates().ResolveDataPath(kEnglishTableFile), "English");
  }
  SharedSlot<DefaultTable>::Install(storage.get());
  return storage->table;
}
}  // namespace

const TranslationSource& TranslationSource::Shared() {
  if (const TranslationSource* installed = SharedSlot<const TranslationSource>::Get()) return *installed;
  return DefaultSource();
}

void TranslationSource::Install(const TranslationSource* source) {
  SharedSlot<const TranslationSource>::Install(source);
}

}  // namespace gv
