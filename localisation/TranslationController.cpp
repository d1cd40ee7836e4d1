/*
 * Answers text lookups from a table, in a column set by the test language or the device. Shared()
 * finds the scene's controller and caches a reference to it in an engine-wide slot. GetString()
 * asks CurrentColumn() again for each key it finds, so a change of language shows in the next
 * lookup. The table itself is attached by the reader registered at the end.
 */
#include "localisation/TranslationController.h"

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "localisation/LocalizedText.h"

namespace gv {

namespace {
constexpr std::string_view kInvalidKey = "Invalid Key";
constexpr std::string_view kCheckLinksText = "[Localized]";

// The cached lookup; its reset runs with every other shared slot when the engine goes away.
struct CachedTranslationController {
  CompRef<TranslationController> ref;
};
}  // namespace

const FieldTable<TranslationController>& TranslationController::Fields() {
  static const FieldTable<TranslationController> table{
      Field("checkLinks", &TranslationController::checkLinks),
      Field("testMode", &TranslationController::testMode),
      Field("testLanguage", &TranslationController::testLanguage,
            {"English", "French", "German", "Italian", "Portuguese", "Spanish", "Russian", "Korean"}),
  };
  return table;
}

const TranslationController* TranslationController::Shared() {
  static CachedTranslationController storage;
  CachedTranslationController* cache = SharedSlot<CachedTranslationController>::Get();
  if (cache == nullptr) {
    // The storage outlives an engine, but the slot decides whether it counts: an empty slot means
    // first use or a reset, so the old reference is dropped before the storage is installed again.
    storage.ref = {};
    SharedSlot<CachedTranslationController>::Install(&storage);
    cache = &storage;
  }
  if (TranslationController* found = cache->ref.Get()) return found;
  if (!Engine::HasCurrent()) return nullptr;
  TranslationController* found = Engine::Current().GetScene().FindFirst<TranslationController>(true);
  // A failed search is not cached, so a controller that appears later is found by a later call.
  if (found != nullptr) cache->ref = CompRef<TranslationController>(found);
  return found;
}

TestLanguage TranslationController::CurrentColumn() const {
  // Tested before the engine, so the test language works without one; with neither, the column is
  // English.
  if (testMode) return testLanguage;
  if (!Engine::HasCurrent()) return TestLanguage::English;
  return ColumnForLanguage(Engine::Current().GetDevice().SystemLanguage());
}

std::string TranslationController::GetString(std::string_view key) const {
  // Comes before the table lookup, so missing keys show this text too and are not logged while
  // checkLinks is set.
  if (checkLinks) return std::string(kCheckLinksText);
  if (const std::optional<size_t> position = table_->Find(key)) return table_->TextAt(*position, CurrentColumn());
  // The insert reports true only for a key not seen before, which keeps a label that is looked up
  // repeatedly from flooding the log.
  if (reportedKeys_.insert(std::string(key)).second) {
    DevLog::Error("translations", "no text for the key \"" + std::string(key) + "\"; \"Invalid Key\" shown");
  }
  return std::string(kInvalidKey);
}

void RegisterLocalisationComponents(ComponentRegistry& registry) {
  registry.Register<TranslationController>([](const nlohmann::json& j, TranslationController& c, ReadContext& ctx) {
    std::string file = TranslationController::kDefaultTableFile;
    ctx.Read(j, "table", file);
    c.SetTable(TranslationTable::ReadFile(ctx.Library().ResolveDataPath(file)));
  });
  registry.Register<LocalizedText>();
}

}  // namespace gv
