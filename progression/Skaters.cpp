#include "progression/Skaters.h"

#include <array>

#include "progression/CatalogueIds.h"

namespace gv {

namespace {
constexpr std::array<int, Skaters::kCount> kPrices{0, 15000, 0, 75000, 0, 45000, 0, 60000, 0, 0};
}

std::string Skaters::GetID(Type character) { return CatalogueIds::Format(static_cast<int>(character)); }

Skaters::Type Skaters::GetCharacterType(std::string_view characterID) {
  return static_cast<Type>(CatalogueIds::Parse(characterID, kCount, "skater").value_or(0));
}

int Skaters::GetPrice(Type character) {
  const int value = static_cast<int>(character);
  return value >= 0 && value < kCount ? kPrices[static_cast<size_t>(value)] : 0;
}

std::string Skaters::GetName(Type) { return "Char"; }

}  // namespace gv
