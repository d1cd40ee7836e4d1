#pragma once

#include <cstdint>

#include "persistence/PackedField.h"

namespace gv {

/// An unsigned 32-bit field of a packed number.
class UInt32Type final : public PackedField<uint32_t, ByteFormatType::UInt32> {
 public:
  using PackedField::PackedField;
};

}  // namespace gv
