#pragma once

#include <vector>

#include "core/scene/Handles.h"

namespace gv {

class Scene;
class Node;
class Component;

/// Weak reference to a node. Resolves to nullptr once the node is destroyed. References held by a
/// component are remapped when the component is copied as part of a template (see RefVisitor).
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT: implicit on purpose, a node converts to a reference to it.

  Node* Get() const;
  Node* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return scene_ != nullptr; }
  bool operator==(const NodeRef& o) const { return scene_ == o.scene_ && id_ == o.id_; }

  Scene* GetSceneOf() const { return scene_; }
  NodeId Id() const { return id_; }

 private:
  Scene* scene_ = nullptr;
  NodeId id_;
};

class ComponentRefBase {
 public:
  ComponentRefBase() = default;
  explicit ComponentRefBase(Component* component);

  Component* GetBase() const;
  bool IsSet() const { return scene_ != nullptr; }
  Scene* GetSceneOf() const { return scene_; }
  ComponentId Id() const { return id_; }
  bool operator==(const ComponentRefBase& o) const { return scene_ == o.scene_ && id_ == o.id_; }

 private:
  Scene* scene_ = nullptr;
  ComponentId id_;
};

/// Weak reference to a component of type T. Resolves to nullptr once the component (or its node)
/// is destroyed.
template <typename T>
class CompRef : public ComponentRefBase {
 public:
  CompRef() = default;
  CompRef(T* component) : ComponentRefBase(component) {}  // NOLINT: implicit like NodeRef.

  T* Get() const { return static_cast<T*>(GetBase()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

/// Visits every reference a component holds, so that copying a template can point references
/// inside the copy at the copy. Components list their reference fields in VisitRefs().
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(NodeRef& ref) = 0;
  virtual void Visit(ComponentRefBase& ref) = 0;

  template <typename T>
  void Visit(std::vector<T>& refs) {
    for (auto& ref : refs) Visit(ref);
  }
  template <typename T>
  void Visit(CompRef<T>& ref) {
    Visit(static_cast<ComponentRefBase&>(ref));
  }
};

}  // namespace gv
