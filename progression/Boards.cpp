#include "progression/Boards.h"

#include <array>

#include "progression/CatalogueIds.h"

namespace gv {

namespace {
// B1 ... B38 in order.
constexpr std::array<int, Boards::kCount> kPrices{
    0,     1875,  5625,  5625,  5625,  5625,  5625,  5625,  7500,  37500,  // B1 - B10
    15000, 37500, 7500,  7500,  37500, 15000, 37500, 0,     37500, 0,      // B11 - B20
    37500, 15000, 15000, 0,     22500, 22500, 7500,  0,     22500, 22500,  // B21 - B30
    15000, 15000, 15000, 15000, 60000, 60000, 60000, 60000,                // B31 - B38
};
}  // namespace

std::string Boards::GetID(Type board) { return CatalogueIds::Format(static_cast<int>(board)); }

Boards::Type Boards::GetBoardType(std::string_view boardID) {
  return static_cast<Type>(CatalogueIds::Parse(boardID, kCount, "board").value_or(0));
}

int Boards::GetPrice(Type board) {
  const int value = static_cast<int>(board);
  return value >= 0 && value < kCount ? kPrices[static_cast<size_t>(value)] : 0;
}

}  // namespace gv
