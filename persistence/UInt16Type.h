#pragma once

#include <cstdint>

#include "persistence/PackedField.h"

namespace gv {

/// An unsigned 16-bit field of a packed number.
class UInt16Type final : public PackedField<uint16_t, ByteFormatType::UInt16> {
 public:
  using PackedField::PackedField;
};

}  // namespace gv
