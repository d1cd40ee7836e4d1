#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/scene/Handles.h"
#include "core/scene/Refs.h"

namespace gv {

class Node;
class Scene;

/// Which engine callbacks a component receives. The scene only dispatches the hooks a component
/// asks for, so most components (volumes, data records) cost nothing per step.
enum HookFlags : uint32_t {
  kHookNone = 0,
  kHookStart = 1u << 0,      ///< OnStart() once, before the first step or frame in which the node is active
  kHookFixedStep = 1u << 1,  ///< OnFixedStep() every fixed step
  kHookFrame = 1u << 2,      ///< OnFrame() every frame
  kHookLateFrame = 1u << 3,  ///< OnLateFrame() after every frame's updates
};

/// Behaviour or data attached to one node. Components are owned by their node; copy one with the
/// node's template (Scene::Instantiate) rather than by hand.
class Component {
 public:
  Component() = default;
  /// A copy belongs to no node yet and has not started.
  Component(const Component&) : Component() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;
  ComponentId Id() const { return id_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  /// Enabled and on a node that is active in the hierarchy (and not destroyed).
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  /// Called once when the component's node is destroyed, before any memory is released.
  virtual void OnDestroy() {}

  virtual uint32_t Hooks() const = 0;
  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// Lists every NodeRef / CompRef field so that template copies can be remapped.
  virtual void VisitRefs(RefVisitor&) {}

  /// Whether the component class that built this one has that key (ComponentOf::TypeKey).
  bool IsExactly(const void* typeKey) const { return typeKey_ == typeKey; }

 private:
  friend class Scene;
  friend class Node;
  template <typename>
  friend class ComponentOf;
  const void* typeKey_ = nullptr;
  Node* node_ = nullptr;
  ComponentId id_;
  bool enabled_ = true;
  bool started_ = false;
};

/// Base for concrete components: supplies Clone() (copy construction), the type name, the hook
/// mask and the reference remapping. Derived classes declare `static constexpr uint32_t kHooks`
/// when they want callbacks and `static constexpr std::string_view kTypeName`.
template <typename Derived>
class ComponentOf : public Component {
 public:
  ComponentOf() { typeKey_ = TypeKey(); }
  ComponentOf(const ComponentOf& other) : Component(other) { typeKey_ = TypeKey(); }

  /// One address per component class, held by every component that class builds. The byte is
  /// writable so that no linker folds the keys of two classes into one constant.
  static const void* TypeKey() {
    static char key = 0;
    return &key;
  }

  uint32_t Hooks() const override {
    if constexpr (requires { Derived::kHooks; }) {
      return Derived::kHooks;
    } else {
      return kHookNone;
    }
  }
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  /// A component with a field table (`static const FieldTable<Derived>& Fields()`) has its
  /// references remapped from it; one without lists them in its own override.
  void VisitRefs(RefVisitor& visitor) override {
    if constexpr (requires { Derived::Fields(); }) Derived::Fields().VisitRefs(static_cast<Derived&>(*this), visitor);
  }
};

/// `component` as a T, or nullptr. Scene observers and component lookups ask this of every
/// component they see, so for a final component class it compares one key; dynamic_cast would
/// compare type names as strings on each miss. Other classes (interfaces, bases) go through
/// dynamic_cast.
template <typename T>
T* ComponentCast(std::conditional_t<std::is_const_v<T>, const Component*, Component*> component) {
  using Class = std::remove_const_t<T>;
  if constexpr (std::is_final_v<Class> && std::is_base_of_v<ComponentOf<Class>, Class>) {
    if (component == nullptr || !component->IsExactly(ComponentOf<Class>::TypeKey())) return nullptr;
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace gv
