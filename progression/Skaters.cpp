/*
 * Translates between skaters, id texts and catalogue entries. An id is formatted from the enum's
 * number, so renumbering the enum changes the ids.
 */
#include "progression/Skaters.h"

#include "core/log/DevLog.h"
#include "localisation/TranslationSource.h"
#include "progression/CatalogueIds.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

std::string Skaters::GetID(Type character) { return CatalogueIds::Format(static_cast<int>(character)); }

Skaters::Type Skaters::GetCharacterType(std::string_view characterID) {
  // Text that Parse turns down becomes the skater numbered 0.
  return static_cast<Type>(CatalogueIds::Parse(characterID, kCount, "skater").value_or(0));
}

int Skaters::GetPrice(Type character) {
  if (const Skater* skater = ConstantsController::Shared().skaters.Find(character)) return skater->price;
  DevLog::Error("catalogue", "no catalogue skater " + GetID(character) + "; its price is 0");
  // The 0 alone does not tell a missing skater from one priced at 0; the log line does.
  return 0;
}

std::string Skaters::GetName(Type character) {
  const Skater* skater = ConstantsController::Shared().skaters.Find(character);
  if (skater == nullptr || skater->nameKey.empty()) {
    DevLog::Error("catalogue", "no name key for skater " + GetID(character) + "; its name is left empty");
    return {};
  }
  return TranslationSource::Shared().GetString(skater->nameKey);
}

}  // namespace gv
