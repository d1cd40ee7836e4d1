/*
 * Looks up the reader registered under a type name and runs it on the authored object, which
 * yields the behaviour or nullptr.
 */
#include "core/animation/StateBehaviourRegistry.h"

namespace gv {

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view typeName,
                                                               const nlohmann::json& object,
                                                               FieldReader& fields) const {
  const auto it = readers_.find(typeName);
  return it == readers_.end() ? nullptr : it->second(object, fields);
}

}  // namespace gv
