#pragma once

#include <cstdint>

namespace gv {

/// Generational handle: a slot index plus the slot's generation when the object was made. A
/// handle to a destroyed object no longer matches its slot and resolves to nothing.
struct NodeId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const NodeId&) const = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ComponentId&) const = default;
};

}  // namespace gv
