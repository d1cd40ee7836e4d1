#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "persistence/ByteFormat.h"

namespace gv {

/// A layout of unsigned fields packed into one 64-bit number (the context tag of a leaderboard
/// score). A layout is valid when its fields follow each other from bit 0, in order, without gap or
/// overlap, and end at or below bit 64; CheckSize says where one is not.
class ByteCollection {
 public:
  std::vector<std::unique_ptr<ByteFormat>> byteGroups;

  /// Adds a field at offset to the end of the layout and returns it.
  template <typename Field>
  Field& Add(int offset) {
    auto field = std::make_unique<Field>(offset);
    Field& added = *field;
    byteGroups.push_back(std::move(field));
    return added;
  }

  /// Packs every field, in order, into one number.
  uint64_t GetulongValue() const;
  /// Unpacks v into every field.
  void LoadValue(uint64_t v);
  /// Writes "Invalid Byte Groups" for a field that overlaps the one before, "Unused bytes by Byte
  /// Groups" for one that leaves a gap and "Overflow in Byte Groups" for one that ends past bit 64.
  /// A field that is reported does not count towards the layout's end. Changes nothing.
  void CheckSize() const;
};

}  // namespace gv
