#pragma once

#include <cstdint>

#include "persistence/PackedField.h"

namespace gv {

/// An unsigned 8-bit field of a packed number.
class ByteType final : public PackedField<uint8_t, ByteFormatType::Byte> {
 public:
  using PackedField::PackedField;
};

}  // namespace gv
