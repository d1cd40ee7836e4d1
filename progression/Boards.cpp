/*
 * Maps boards to catalogue ids and prices, with a fallback value for a failed lookup.
 */
#include "progression/Boards.h"

#include "core/log/DevLog.h"
#include "progression/CatalogueIds.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

std::string Boards::GetID(Type board) { return CatalogueIds::Format(static_cast<int>(board)); }

Boards::Type Boards::GetBoardType(std::string_view boardID) {
  // Parse limits the range before the cast: "37" gives B38, while "38" is refused and becomes 0,
  // B1.
  return static_cast<Type>(CatalogueIds::Parse(boardID, kCount, "board").value_or(0));
}

int Boards::GetPrice(Type board) {
  if (const Board* item = ConstantsController::Shared().boards.Find(board)) return item->price;
  DevLog::Error("catalogue", "no catalogue board " + GetID(board) + "; its price is 0");
  return 0;
}

}  // namespace gv
