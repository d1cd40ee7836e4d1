/*
 * Packs a list of bit fields into one number by threading it through the fields, unpacks by
 * showing each field the whole number, and checks the layout separately on request.
 */
#include "persistence/ByteCollection.h"

#include <string_view>

#include "core/log/DevLog.h"

namespace gv {

namespace {

void ReportLayoutError(std::string_view message) {
  DevLog::Error(message);
  DevLog::DevelopmentPause();
}

}  // namespace

uint64_t ByteCollection::GetulongValue() const {
  uint64_t packed = 0;
  for (const auto& field : byteGroups) packed = field->LoadValue(packed);
  return packed;
}

void ByteCollection::LoadValue(uint64_t v) {
  for (const auto& field : byteGroups) field->ParseValue(v);
}

void ByteCollection::CheckSize() const {
  constexpr int kBits = 64;
  int end = 0;  // first bit after the fields accepted so far
  for (const auto& field : byteGroups) {
    // With 8-bit fields at 0, 8 and 12, the third is reported and the end stays 16.
    if (field->Offset() < end) {
      ReportLayoutError("Invalid Byte Groups");
    } else if (field->Offset() > end) {
      ReportLayoutError("Unused bytes by Byte Groups");
    } else if (field->Offset() + field->Size() > kBits) {
      ReportLayoutError("Overflow in Byte Groups");
    } else {
      end = field->Offset() + field->Size();
    }
  }
}

}  // namespace gv
