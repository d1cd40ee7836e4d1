#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/scene/Component.h"

namespace gv {

class ReadContext;

/// Maps the "type" text of an authored component to the code that makes and reads it. Each
/// subsystem registers its component types at start-up (see its Register...Components function).
class ComponentRegistry {
 public:
  using Reader = std::function<std::unique_ptr<Component>(const nlohmann::json&, ReadContext&)>;

  /// Registers T under T::kTypeName with a reader that fills a default-constructed T.
  template <typename T>
  void Register(std::function<void(const nlohmann::json&, T&, ReadContext&)> read) {
    readers_[std::string(T::kTypeName)] = [read = std::move(read)](const nlohmann::json& j, ReadContext& ctx) {
      auto component = std::make_unique<T>();
      read(j, *component, ctx);
      return component;
    };
  }
  /// Registers T with no authored fields.
  template <typename T>
  void Register() {
    Register<T>([](const nlohmann::json&, T&, ReadContext&) {});
  }

  const Reader* Find(std::string_view typeName) const;
  bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

 private:
  std::map<std::string, Reader, std::less<>> readers_;
};

}  // namespace gv
