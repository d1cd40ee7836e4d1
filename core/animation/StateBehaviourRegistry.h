#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/animation/StateBehaviour.h"
#include "core/templates/FieldReader.h"

namespace gv {

/// Maps the "type" text of a behaviour in a controller file to the code that makes and reads it.
/// Register every behaviour type before the controllers that use it are loaded: a controller read
/// earlier reports the type as unknown and plays without it.
class StateBehaviourRegistry {
 public:
  using Reader = std::function<std::unique_ptr<StateBehaviour>(const nlohmann::json&, FieldReader&)>;

  /// Registers T under T::kTypeName with a reader that fills a default-constructed T.
  template <typename T>
  void Register(std::function<void(const nlohmann::json&, T&, FieldReader&)> read) {
    readers_[std::string(T::kTypeName)] = [read = std::move(read)](const nlohmann::json& j, FieldReader& fields) {
      auto behaviour = std::make_unique<T>();
      read(j, *behaviour, fields);
      return behaviour;
    };
  }
  /// Registers T with no authored fields.
  template <typename T>
  void Register() {
    Register<T>([](const nlohmann::json&, T&, FieldReader&) {});
  }

  /// A behaviour read from its authored object; nullptr when the type is not registered.
  std::unique_ptr<StateBehaviour> Create(std::string_view typeName, const nlohmann::json& object,
                                         FieldReader& fields) const;

 private:
  std::map<std::string, Reader, std::less<>> readers_;
};

}  // namespace gv
