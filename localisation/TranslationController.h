#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "localisation/TranslationSource.h"
#include "localisation/TranslationTable.h"

namespace gv {

class ComponentRegistry;

/// Turns a text key into the text of the player's language: the device's system language picks
/// the column, and every language but the eight reads English. One sits in the main scene and
/// names its table file ("table", default localisation/translations.json).
class TranslationController final : public ComponentOf<TranslationController>, public TranslationSource {
 public:
  static constexpr std::string_view kTypeName = "TranslationController";
  static constexpr const char* kDefaultTableFile = "localisation/translations.json";
  static const FieldTable<TranslationController>& Fields();

  /// The controller of the running scene, found on first use and again whenever the cached one is
  /// gone; none when the scene has no controller.
  static const TranslationController* Shared();

  /// Every lookup answers "[Localized]", so labels that are looked up stand out.
  bool checkLinks = false;
  /// Reads testLanguage instead of the device's language.
  bool testMode = false;
  TestLanguage testLanguage = TestLanguage::English;

  /// The text of key in the current language; "Invalid Key" for a key the table lacks (logged
  /// once per key).
  std::string GetString(std::string_view key) const override;
  /// The language a test language stands for, by the name the device gives it.
  static std::string_view GetLanguage(TestLanguage language) { return LanguageName(language); }
  /// The column lookups read now.
  TestLanguage CurrentColumn() const;

  const TranslationTable& Table() const { return *table_; }
  void SetTable(TranslationTable table) { table_ = std::make_shared<const TranslationTable>(std::move(table)); }

 private:
  // Copies of the controller share the table they were read with.
  std::shared_ptr<const TranslationTable> table_ = std::make_shared<const TranslationTable>();
  mutable std::set<std::string, std::less<>> reportedKeys_;
};

/// Registers the localisation components: the controller (its field table, then the table file)
/// and LocalizedText.
void RegisterLocalisationComponents(ComponentRegistry& registry);

}  // namespace gv
