/*
 * Finds the reader registered for a type name; unknown names give nullptr.
 */
#include "core/templates/ComponentRegistry.h"

namespace gv {

const ComponentRegistry::Reader* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = readers_.find(typeName);
  return it == readers_.end() ? nullptr : &it->second;
}

}  // namespace gv
