#pragma once

#include <cstdint>

namespace gv {

enum class ByteFormatType { Byte = 0, UInt16 = 1, UInt32 = 2 };

/// One unsigned field of a packed 64-bit number (see ByteCollection).
class ByteFormat {
 public:
  virtual ~ByteFormat() = default;

  /// Bit position of the field's lowest bit.
  virtual int Offset() const = 0;
  /// Width of the field in bits.
  virtual int Size() const = 0;
  virtual ByteFormatType Type() const = 0;
  /// v with the field's value packed in at its offset (v OR value << Offset).
  virtual uint64_t LoadValue(uint64_t v) const = 0;
  /// Takes the field's value out of v.
  virtual void ParseValue(uint64_t v) = 0;
};

}  // namespace gv
