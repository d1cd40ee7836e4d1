#pragma once

#include <limits>

#include "persistence/ByteFormat.h"

namespace gv {

/// A field of Unsigned's width at a fixed offset. A field whose offset lies outside bits 0 to 63
/// holds no bit of the number: it packs nothing and unpacks as 0 (ByteCollection::CheckSize
/// reports such layouts). Bits of a field that reach past bit 63 are cut off.
template <typename Unsigned, ByteFormatType kType>
class PackedField : public ByteFormat {
 public:
  explicit PackedField(int offset) : offset_(offset) {}

  Unsigned value = 0;

  int Offset() const override { return offset_; }
  int Size() const override { return std::numeric_limits<Unsigned>::digits; }
  ByteFormatType Type() const override { return kType; }
  uint64_t LoadValue(uint64_t v) const override {
    return HoldsBits() ? v | (static_cast<uint64_t>(value) << offset_) : v;
  }
  void ParseValue(uint64_t v) override { value = HoldsBits() ? static_cast<Unsigned>(v >> offset_) : 0; }

 private:
  bool HoldsBits() const { return offset_ >= 0 && offset_ < 64; }

  int offset_;  ///< bit position of the lowest bit
};

}  // namespace gv
