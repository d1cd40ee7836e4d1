#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/Mat4.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Handles.h"

namespace gv {

class Scene;

/// One object of the scene hierarchy: a name, a parent, ordered children, an active flag, a local
/// placement and attached components. Nodes are created, copied and destroyed through their Scene.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  Scene& GetScene() const { return *scene_; }
  NodeId Id() const { return id_; }
  bool IsDestroyed() const { return destroyed_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // ---- hierarchy ----
  Node* Parent() const { return parent_; }
  /// Children in order. Copy the list before destroying or reparenting while iterating over it.
  const std::vector<Node*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Moves the node under newParent (nullptr: the scene root), appended as the last child. With
  /// keepWorld the world placement is kept, otherwise the local one.
  void SetParent(Node* newParent, bool keepWorld = false);
  int SiblingIndex() const;
  /// First direct child with that name.
  Node* FindChild(std::string_view name) const;
  /// Follows a path of child names separated by '/', e.g. "Art/Board/Wheels".
  Node* Find(std::string_view path) const;
  bool IsDescendantOf(const Node* ancestor) const;

  // ---- activity ----
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // ---- placement ----
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalPlacement(const Vec3& p, const Quat& q, const Vec3& s);
  /// Local Euler angles in degrees (z, then x, then y).
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void Translate(const Vec3& worldOffset) { SetWorldPosition(WorldPosition() + worldOffset); }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().AffineInverse(); }
  Vec3 WorldPosition() const { return LocalToWorld().GetTranslation(); }
  Quat WorldRotation() const;
  /// Product of the local scales up the chain (exact while no rotated parent is scaled unevenly).
  Vec3 LossyScale() const;
  void SetWorldPosition(const Vec3& p);
  void SetWorldRotation(const Quat& q);
  Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(const Vec3& world) const { return WorldToLocal().TransformPoint(world); }
  Vec3 TransformDirection(const Vec3& local) const { return WorldRotation().Rotate(local); }
  Vec3 Forward() const { return TransformDirection(Vec3::Forward()); }

  // ---- components ----
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// First component of type T on this node.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// First T on this node or its descendants, depth first in child order. The node itself always
  /// answers; inactive descendants are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* own = GetComponent<T>()) return own;
    for (Node* child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  /// First T on this node or its ancestors, nearest first.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
      if (T* found = n->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  /// Every T on this node and its descendants, depth first.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

 private:
  friend class Scene;
  Node(Scene& scene, NodeId id, std::string name);

  Component& Attach(std::unique_ptr<Component> component);
  void MarkWorldDirty();
  void UpdateActiveInHierarchy();
  void TransformChanged();

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (Node* child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      child->CollectInChildren(out, includeInactive);
    }
  }

  Scene* scene_;
  NodeId id_;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 localToWorld_;
  mutable Quat worldRotation_;
  mutable bool worldDirty_ = true;
};

}  // namespace gv
