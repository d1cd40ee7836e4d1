#pragma once

#include <string>

#include "core/scene/Refs.h"
#include "core/scene/Scene.h"

namespace gv {

class MenuViewController;

/// A typed link from a screen to another screen, seen without its type.
class MenuSegueWrapper {
 public:
  virtual ~MenuSegueWrapper() = default;
  /// Finds the destination: the first active screen of the link's class in the scene.
  virtual void Load(const Scene& scene) = 0;
  virtual MenuViewController* GetDestination() const = 0;
  /// "Segue -> Class", with ` => [ID: "identifier"]` when the link has an identifier.
  virtual std::string GetTargetName() const = 0;
  /// Whether a screen of the link's class exists in the scene, active or not (diagnostics).
  virtual bool IsConnected(const Scene& scene) const = 0;
  virtual const std::string& GetIdentifier() const = 0;
};

/// A link to the screen of class T. Screens declare their segues as members, construct them with
/// their identifiers and list them among their members (MenuViewController::RegisterMembers).
template <typename T>
class MenuSegue final : public MenuSegueWrapper {
 public:
  MenuSegue() = default;
  explicit MenuSegue(std::string identifier) : identifier(std::move(identifier)) {}

  std::string identifier;

  void Load(const Scene& scene) override { destination = CompRef<T>(scene.FindFirst<T>()); }
  MenuViewController* GetDestination() const override { return destination.Get(); }
  T* Destination() const { return destination.Get(); }
  std::string GetTargetName() const override {
    std::string name = "Segue -> " + std::string(T::kTypeName);
    if (!identifier.empty()) name += " => [ID: \"" + identifier + "\"]";
    return name;
  }
  bool IsConnected(const Scene& scene) const override { return scene.FindFirst<T>(true) != nullptr; }
  const std::string& GetIdentifier() const override { return identifier; }

 private:
  CompRef<T> destination;
};

}  // namespace gv
