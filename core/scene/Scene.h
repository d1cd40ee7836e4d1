#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Handles.h"
#include "core/scene/Node.h"
#include "core/scene/SceneObserver.h"

namespace gv {

/// Owns a tree of nodes under one root, hands out generational handles, copies templates and
/// dispatches the component hooks in a fixed order (the order components were attached).
///
/// Destroying is immediate for the game: the node leaves its parent, handles to it go stale and
/// its components stop receiving hooks. The memory is released at the next FlushDestroyed(), so
/// raw pointers held further up the current call stack stay valid until then.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Node& Root() { return *root_; }
  const Node& Root() const { return *root_; }

  /// New node under parent (nullptr: the root), appended as the last child.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  /// Deep copy of source (which may live in another scene, e.g. the template library) under
  /// parent. References inside the copy that pointed into source now point into the copy;
  /// references to anything outside source are kept as they were.
  Node& Instantiate(const Node& source, Node* parent = nullptr);
  /// Destroys node and its descendants. Destroying twice, or the root, does nothing.
  void Destroy(Node& node);
  /// Frees nodes destroyed since the last flush. Call where no raw node pointer is held.
  void FlushDestroyed();

  Node* GetNode(NodeId id) const;
  Component* GetComponent(ComponentId id) const;

  /// Every T in the scene in tree order; inactive nodes are skipped unless includeInactive.
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    return root_->GetComponentsInChildren<T>(includeInactive);
  }
  template <typename T>
  T* FindFirst(bool includeInactive = false) const {
    return root_->GetComponentInChildren<T>(includeInactive);
  }
  /// First node with that name anywhere in the tree (depth first).
  Node* FindNodeByName(std::string_view name, bool includeInactive = false) const;

  // ---- hook dispatch, normally driven by the engine loop ----
  void RunPendingStarts();
  void DispatchFixedStep();
  void DispatchFrame();
  void DispatchLateFrame();

  void AddObserver(SceneObserver* observer);
  void RemoveObserver(SceneObserver* observer);

  size_t NodeCount() const { return liveNodes_; }
  size_t ComponentCount() const { return liveComponents_; }

 private:
  friend class Node;

  struct NodeSlot {
    std::unique_ptr<Node> node;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  struct HookList {
    std::vector<Component*> entries;
    size_t holes = 0;
  };

  Node& AllocateNode(std::string name);
  void RegisterComponent(Component& component, bool notify);
  void UnregisterComponent(Component& component);
  void DestroyRecursive(Node& node);
  Node& CopyTree(const Node& source, Node* parent, std::vector<Component*>& created);
  void Dispatch(HookList& list, uint32_t hook, void (Component::*method)());
  static void CompactHooks(HookList& list);

  void NotifyTransformChanged(Node& node);
  void NotifyParentChanged(Node& node, Node& oldParent);
  void NotifyActiveChanged(Node& node);

  std::vector<NodeSlot> nodeSlots_;
  std::vector<uint32_t> freeNodeSlots_;
  std::vector<ComponentSlot> componentSlots_;
  std::vector<uint32_t> freeComponentSlots_;
  Node* root_ = nullptr;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<Component*> pendingStart_;
  HookList fixedStepHooks_;
  HookList frameHooks_;
  HookList lateFrameHooks_;
  std::vector<SceneObserver*> observers_;
  /// What the copy being built maps from its source, sorted by source for the remapping. Only
  /// used while one copy is built and remapped: no callback runs in between.
  std::vector<std::pair<const Node*, Node*>> copiedNodes_;
  std::vector<std::pair<const Component*, Component*>> copiedComponents_;
  size_t liveNodes_ = 0;
  size_t liveComponents_ = 0;
  int dispatchDepth_ = 0;
};

}  // namespace gv
