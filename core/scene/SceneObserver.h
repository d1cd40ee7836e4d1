#pragma once

namespace gv {

class Component;
class Node;

/// Systems that mirror part of the scene (physics, rendering caches) observe it through this
/// interface instead of the scene knowing about them. Callbacks are synchronous.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  /// A component was attached (for template copies: after the whole copy is built and remapped).
  virtual void OnComponentAdded(Component&) {}
  /// A component is about to go away (its node is being destroyed).
  virtual void OnComponentRemoved(Component&) {}
  /// The local placement of this node changed (its descendants moved with it) or it was reparented.
  virtual void OnTransformChanged(Node&) {}
  /// The node now hangs under another parent (told before the transform change that follows).
  virtual void OnParentChanged(Node& /*node*/, Node& /*oldParent*/) {}
  /// The node's own active flag changed (its descendants' activity may have changed with it).
  virtual void OnActiveChanged(Node&) {}
};

}  // namespace gv
