/*
 * Maintains the node tree and the two kinds of state derived from it. Activity is pushed down at
 * once: a change recomputes the cached flag through the whole subtree. World placement is pulled:
 * setters mark the subtree dirty and notify the scene, and LocalToWorld() rebuilds matrix and
 * rotation when next asked.
 */
#include "core/scene/Node.h"

#include <algorithm>

#include "core/scene/Scene.h"

namespace gv {

Node::Node(Scene& scene, NodeId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (newParent == nullptr) newParent = &scene_->Root();
  // Besides a move to the same parent, this refuses one that would make a cycle. A node without a
  // parent stays where it is, which also lets the code below follow parent_ freely.
  if (newParent == parent_ || newParent == this || newParent->IsDescendantOf(this) || parent_ == nullptr) return;
  // Read before the parent changes, because these values are worked out through the parent chain.
  const Vec3 worldPosition = WorldPosition();
  const Quat worldRotation = WorldRotation();
  const Vec3 worldScale = LossyScale();

  Node& oldParent = *parent_;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = newParent;
  newParent->children_.push_back(this);

  if (keepWorld) {
    const Quat parentRotation = newParent->WorldRotation();
    const Vec3 parentScale = newParent->LossyScale();
    // The fields are written directly rather than through the setters, so the scene hears of one
    // transform change, from the call further down, instead of three.
    localPosition_ = newParent->InverseTransformPoint(worldPosition);
    localRotation_ = parentRotation.Inverse() * worldRotation;
    // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be divided
    // out, so that axis becomes 0.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f};
  }
  const bool wasActive = activeInHierarchy_;
  UpdateActiveInHierarchy();
  scene_->NotifyParentChanged(*this, oldParent);
  // Needed without keepWorld too: the same local placement under another parent gives a different
  // world placement.
  TransformChanged();
  if (wasActive != activeInHierarchy_) scene_->NotifyActiveChanged(*this);
}

int Node::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Node* Node::FindChild(std::string_view name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Empty parts are passed over, so "/A//B" leads to the same node as "A/B", and an empty path
    // gives this node.
    if (!part.empty()) current = current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  // Sent whenever the node's own flag changes, even if an inactive ancestor keeps it inactive in
  // the hierarchy.
  scene_->NotifyActiveChanged(*this);
}

void Node::UpdateActiveInHierarchy() {
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  // Set before the recursion, because each child reads its parent's flag.
  activeInHierarchy_ = parentActive && activeSelf_ && !destroyed_;
  for (Node* child : children_) child->UpdateActiveInHierarchy();
}

void Node::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  TransformChanged();
}

void Node::SetLocalRotation(const Quat& q) {
  localRotation_ = q;
  TransformChanged();
}

void Node::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  TransformChanged();
}

void Node::SetLocalPlacement(const Vec3& p, const Quat& q, const Vec3& s) {
  localPosition_ = p;
  localRotation_ = q;
  localScale_ = s;
  TransformChanged();
}

void Node::TransformChanged() {
  MarkWorldDirty();
  scene_->NotifyTransformChanged(*this);
}

void Node::MarkWorldDirty() {
  // A dirty node always has dirty descendants, so the walk can stop there.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Node* child : children_) child->MarkWorldDirty();
}

const Mat4& Node::LocalToWorld() const {
  if (worldDirty_) {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
      // The parent refreshes itself first, so no node becomes clean below a dirty one; the early
      // stop in MarkWorldDirty() depends on that.
      localToWorld_ = parent_->LocalToWorld() * local;
      worldRotation_ = (parent_->WorldRotation() * localRotation_).Normalized();
    } else {
      localToWorld_ = local;
      worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
  }
  return localToWorld_;
}

Quat Node::WorldRotation() const {
  // Called for its side effect: it brings worldRotation_ up to date along with the matrix.
  LocalToWorld();
  return worldRotation_;
}

Vec3 Node::LossyScale() const {
  Vec3 scale = localScale_;
  for (const Node* n = parent_; n != nullptr; n = n->parent_) scale = scale.Scale(n->localScale_);
  return scale;
}

void Node::SetWorldPosition(const Vec3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  }
}

void Node::SetWorldRotation(const Quat& q) {
  if (parent_ == nullptr) {
    SetLocalRotation(q);
  } else {
    // The parent's inverse cancels its rotation, so parent times local gives q back.
    SetLocalRotation((parent_->WorldRotation().Inverse() * q).Normalized());
  }
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The node is set and ownership taken before registration, so the scene receives a component
  // that is already in place. The reference stays valid when the vector grows, since only the
  // owning pointers move.
  ref.node_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(ref, true);
  return ref;
}

}  // namespace gv
