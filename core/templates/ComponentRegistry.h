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

  /// Registers T under T::kTypeName with a reader that fills a default-constructed T from its
  /// field table (`T::Fields()`, when T has one) and then runs afterTable, for what a table cannot
  /// say: a value derived from the others, a check across fields, a format of its own.
  template <typename T>
  void Register(std::function<void(const nlohmann::json&, T&, ReadContext&)> afterTable = {}) {
    readers_[std::string(T::kTypeName)] = [afterTable = std::move(afterTable)](const nlohmann::json& j,
                                                                              ReadContext& ctx) {
      auto component = std::make_unique<T>();
      if constexpr (requires { T::Fields(); }) T::Fields().Read(j, *component, ctx);
      if (afterTable) afterTable(j, *component, ctx);
      return component;
    };
  }

  const Reader* Find(std::string_view typeName) const;
  bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

 private:
  std::map<std::string, Reader, std::less<>> readers_;
};

}  // namespace gv
