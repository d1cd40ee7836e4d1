/*
 * Keeps nodes and components in slot tables whose generations decide whether a handle still
 * resolves, and calls component hooks from ordered lists. Attaching or copying enters a component
 * in those lists. Destroying blanks its entries and moves the node to graveyard_, and
 * FlushDestroyed() later frees the memory and closes the gaps. While dispatchDepth_ is above zero
 * that flush does nothing, so a running loop keeps its indices and pointers. Each dispatch starts
 * the waiting components before it calls its hook.
 */
#include "core/scene/Scene.h"

#include <algorithm>
#include <functional>

namespace gv {

Scene::Scene() {
  // Slot 0 stays empty so that a null handle never resolves.
  nodeSlots_.emplace_back();
  componentSlots_.emplace_back();
  // With slot 0 taken, the root gets index 1.
  root_ = &AllocateNode("");
}

Scene::~Scene() {
  // Components may hold raw pointers to nodes; release them before the nodes go.
  observers_.clear();
  // Clearing components_ deletes them without OnDestroy() or UnregisterComponent(). Both loops
  // finish before a node is freed, living or in the graveyard.
  for (auto& slot : nodeSlots_) {
    if (slot.node) slot.node->components_.clear();
  }
  for (auto& node : graveyard_) node->components_.clear();
}

Node& Scene::AllocateNode(std::string name) {
  uint32_t index = 0;
  if (!freeNodeSlots_.empty()) {
    index = freeNodeSlots_.back();
    freeNodeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(nodeSlots_.size());
    nodeSlots_.emplace_back();
  }
  // Taken only after the table has grown, because emplace_back may move the slots. The Node itself
  // lives on the heap and keeps its address.
  NodeSlot& slot = nodeSlots_[index];
  // A reused slot brings its raised generation along: if slot 5 was freed at generation 1, the new
  // node is {5, 2} and an old handle {5, 1} no longer matches.
  slot.node.reset(new Node(*this, NodeId{index, slot.generation}, std::move(name)));
  ++liveNodes_;
  return *slot.node;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  Node& node = AllocateNode(std::move(name));
  Node& actualParent = parent != nullptr ? *parent : *root_;
  node.parent_ = &actualParent;
  actualParent.children_.push_back(&node);
  node.UpdateActiveInHierarchy();
  return node;
}

Node* Scene::GetNode(NodeId id) const {
  if (id.index == 0 || id.index >= nodeSlots_.size()) return nullptr;
  const NodeSlot& slot = nodeSlots_[id.index];
  return slot.generation == id.generation ? slot.node.get() : nullptr;
}

Component* Scene::GetComponent(ComponentId id) const {
  if (id.index == 0 || id.index >= componentSlots_.size()) return nullptr;
  const ComponentSlot& slot = componentSlots_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

// Appends the component to the list of each hook bit it reports. Hooks() has to report the same
// bits again in UnregisterComponent(), or an entry would stay behind.
void Scene::RegisterComponent(Component& component, bool notify) {
  uint32_t index = 0;
  if (!freeComponentSlots_.empty()) {
    index = freeComponentSlots_.back();
    freeComponentSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(componentSlots_.size());
    componentSlots_.emplace_back();
  }
  ComponentSlot& slot = componentSlots_[index];
  slot.component = &component;
  component.id_ = ComponentId{index, slot.generation};
  ++liveComponents_;

  const uint32_t hooks = component.Hooks();
  if (hooks & kHookStart) pendingStart_.push_back(&component);
  if (hooks & kHookFixedStep) fixedStepHooks_.entries.push_back(&component);
  if (hooks & kHookFrame) frameHooks_.entries.push_back(&component);
  if (hooks & kHookLateFrame) lateFrameHooks_.entries.push_back(&component);
  if (notify) {
    for (SceneObserver* observer : observers_) observer->OnComponentAdded(component);
  }
}

void Scene::UnregisterComponent(Component& component) {
  // Observers are told first, while the component still has its id and resolves through
  // GetComponent().
  for (SceneObserver* observer : observers_) observer->OnComponentRemoved(component);
  const uint32_t hooks = component.Hooks();
  // A component is in each list at most once, and the one going is most often among the newest
  // (a tile laid and dropped, a template read again): the lists are searched from the back.
  auto clear = [&component](std::vector<Component*>& entries) {
    auto it = std::find(entries.rbegin(), entries.rend(), &component);
    if (it == entries.rend()) return false;
    *it = nullptr;
    return true;
  };
  // Entries are blanked, not erased, because Dispatch() may be walking the list by index. If A
  // destroys B in [A, B, C], the list becomes [A, null, C] and C is still reached at index 2.
  auto clearHook = [&clear](HookList& list) {
    if (clear(list.entries)) ++list.holes;
  };
  if (hooks & kHookFixedStep) clearHook(fixedStepHooks_);
  if (hooks & kHookFrame) clearHook(frameHooks_);
  if (hooks & kHookLateFrame) clearHook(lateFrameHooks_);
  // A component that has already started left this list then, so finding nothing here is normal.
  if (hooks & kHookStart) clear(pendingStart_);

  ComponentSlot& slot = componentSlots_[component.id_.index];
  slot.component = nullptr;
  // From here on, handles given out earlier fail the comparison in GetComponent(), even once the
  // slot is reused.
  ++slot.generation;
  freeComponentSlots_.push_back(component.id_.index);
  component.id_ = ComponentId{};
  --liveComponents_;
}

void Scene::Destroy(Node& node) {
  // A node of another scene is refused because its slot index would mean a different node here.
  if (&node == root_ || node.destroyed_ || &node.GetScene() != this) return;
  Node* parent = node.parent_;
  DestroyRecursive(node);
  // The node is unlinked only after the recursion, so during OnDestroy() it still hangs under its
  // parent.
  if (parent != nullptr) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &node));
  }
  node.parent_ = nullptr;
}

void Scene::DestroyRecursive(Node& node) {
  // Set before the callbacks, so an OnDestroy() that destroys this node again returns from
  // Destroy() at once.
  node.destroyed_ = true;
  node.activeInHierarchy_ = false;
  for (auto& component : node.components_) {
    component->OnDestroy();
  }
  // A second loop, so that OnDestroy() of one component can still resolve handles to the others on
  // this node. A null id marks one that is already unregistered.
  for (auto& component : node.components_) {
    if (!component->id_.IsNull()) UnregisterComponent(*component);
  }
  for (Node* child : node.children_) {
    DestroyRecursive(*child);
    child->parent_ = nullptr;
  }
  node.children_.clear();

  // Looked up after the callbacks, which may add nodes and move the table. graveyard_ takes
  // ownership before the slot is offered for reuse, so the node reference stays valid for the
  // callers.
  NodeSlot& slot = nodeSlots_[node.id_.index];
  graveyard_.push_back(std::move(slot.node));
  ++slot.generation;
  freeNodeSlots_.push_back(node.id_.index);
  --liveNodes_;
}

void Scene::FlushDestroyed() {
  // During a dispatch a destroyed component may still be inside its own hook, so the flush is left
  // to a later call.
  if (dispatchDepth_ > 0) return;
  graveyard_.clear();
  // A scene that never runs frames (the templates' storage) never starts its components: without
  // this, every component it ever held would stay queued.
  std::erase(pendingStart_, nullptr);
  CompactHooks(fixedStepHooks_);
  CompactHooks(frameHooks_);
  CompactHooks(lateFrameHooks_);
}

void Scene::CompactHooks(HookList& list) {
  if (list.holes == 0) return;
  // Erasing keeps the order of the remaining entries, and with it the order of the calls.
  std::erase(list.entries, nullptr);
  list.holes = 0;
}

namespace {

template <typename T>
void SortBySource(std::vector<std::pair<const T*, T*>>& pairs) {
  // std::less gives a total order even for pointers to unrelated objects, which a plain < does not
  // promise. CopyOf() has to search with the same order.
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
}

/// The copy made of source, or nullptr when source is not part of what was copied.
template <typename T>
T* CopyOf(const std::vector<std::pair<const T*, T*>>& sorted, const T* source) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), source,
                                   [](const auto& pair, const T* key) { return std::less<>{}(pair.first, key); });
  return it != sorted.end() && it->first == source ? it->second : nullptr;
}

}  // namespace

// The steps have a fixed order: build the tree, sort the maps, remap, notify. Remapping waits for
// the whole tree because a reference may lead to a node that is copied after its holder.
Node& Scene::Instantiate(const Node& source, Node* parent) {
  copiedNodes_.clear();
  copiedComponents_.clear();
  std::vector<Component*> created;
  Node& copy = CopyTree(source, parent != nullptr ? parent : root_, created);
  copy.UpdateActiveInHierarchy();

  // Point references that lead into the source tree at the matching objects of the copy.
  class Remapper final : public RefVisitor {
   public:
    Remapper(const Scene& sourceScene, const std::vector<std::pair<const Node*, Node*>>& nodes,
             const std::vector<std::pair<const Component*, Component*>>& components)
        : sourceScene_(sourceScene), nodes_(nodes), components_(components) {}
    void Visit(NodeRef& ref) override {
      if (ref.GetSceneOf() != &sourceScene_) return;
      // A stale reference resolves to nullptr, which is never a key in the map, so it is left
      // alone.
      if (Node* copy = CopyOf(nodes_, static_cast<const Node*>(ref.Get()))) ref = NodeRef(copy);
    }
    void Visit(ComponentRefBase& ref) override {
      if (ref.GetSceneOf() != &sourceScene_) return;
      if (Component* copy = CopyOf(components_, static_cast<const Component*>(ref.GetBase()))) {
        ref = ComponentRefBase(copy);
      }
    }

   private:
    const Scene& sourceScene_;
    const std::vector<std::pair<const Node*, Node*>>& nodes_;
    const std::vector<std::pair<const Component*, Component*>>& components_;
  } remapper(source.GetScene(), copiedNodes_, copiedComponents_);

  SortBySource(copiedNodes_);
  SortBySource(copiedComponents_);
  for (Component* component : created) component->VisitRefs(remapper);
  // A separate loop, so that no observer meets a component whose references have yet to be
  // remapped.
  for (Component* component : created) {
    for (SceneObserver* observer : observers_) observer->OnComponentAdded(*component);
  }
  return copy;
}

Node& Scene::CopyTree(const Node& source, Node* parent, std::vector<Component*>& created) {
  Node& copy = AllocateNode(source.name_);
  copy.parent_ = parent;
  parent->children_.push_back(&copy);
  copy.activeSelf_ = source.activeSelf_;
  copy.localPosition_ = source.localPosition_;
  copy.localRotation_ = source.localRotation_;
  copy.localScale_ = source.localScale_;
  copiedNodes_.emplace_back(&source, &copy);
  copy.components_.reserve(source.components_.size());
  copy.children_.reserve(source.children_.size());

  for (const auto& component : source.components_) {
    std::unique_ptr<Component> clone = component->Clone();
    clone->node_ = &copy;
    clone->enabled_ = component->enabled_;
    Component& ref = *clone;
    copy.components_.push_back(std::move(clone));
    // Gives the clone an id of its own and queues its start if it has that hook. Observers are
    // held back here.
    RegisterComponent(ref, false);
    copiedComponents_.emplace_back(component.get(), &ref);
    created.push_back(&ref);
  }
  for (const Node* child : source.children_) {
    CopyTree(*child, &copy, created);
  }
  return copy;
}

Node* Scene::FindNodeByName(std::string_view name, bool includeInactive) const {
  std::vector<const Node*> stack{root_};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    if (node != root_ && node->name_ == name) return const_cast<Node*>(node);
    // Pushed in reverse so that the first child is popped first: children A, B go on as B, A. An
    // inactive child is left out with its whole subtree.
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
      if (includeInactive || (*it)->activeSelf_) stack.push_back(*it);
    }
  }
  return nullptr;
}

void Scene::RunPendingStarts() {
  ++dispatchDepth_;
  // Starting a component may create more (an item spawner copying its item); those start in the
  // same pass. Components on inactive nodes wait for a later pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // Read by index, since OnStart() may append to the queue and move its storage.
    Component* component = pendingStart_[i];
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    // Cleared before the call so that the component cannot be started twice. Those skipped above
    // keep their entry.
    pendingStart_[i] = nullptr;
    component->started_ = true;
    component->OnStart();
  }
  std::erase(pendingStart_, nullptr);
  --dispatchDepth_;
}

void Scene::Dispatch(HookList& list, uint32_t /*hook*/, void (Component::*method)()) {
  RunPendingStarts();
  ++dispatchDepth_;
  // The count is fixed here, so a component attached by a hook during this pass gets its first
  // call in the next dispatch.
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list.entries[i];
    // A component that became active during this pass may not have had OnStart() yet; it is passed
    // over until a later dispatch has started it.
    if (component == nullptr || (!component->started_ && (component->Hooks() & kHookStart))) continue;
    if (!component->IsActiveAndEnabled()) continue;
    (component->*method)();
  }
  --dispatchDepth_;
}

void Scene::DispatchFixedStep() { Dispatch(fixedStepHooks_, kHookFixedStep, &Component::OnFixedStep); }
void Scene::DispatchFrame() { Dispatch(frameHooks_, kHookFrame, &Component::OnFrame); }
void Scene::DispatchLateFrame() { Dispatch(lateFrameHooks_, kHookLateFrame, &Component::OnLateFrame); }

// An observer added twice is told twice, and RemoveObserver() drops both entries. The notifying
// loops walk this list directly, so it has to stay unchanged during a callback.
void Scene::AddObserver(SceneObserver* observer) { observers_.push_back(observer); }
void Scene::RemoveObserver(SceneObserver* observer) { std::erase(observers_, observer); }

void Scene::NotifyTransformChanged(Node& node) {
  for (SceneObserver* observer : observers_) observer->OnTransformChanged(node);
}

void Scene::NotifyParentChanged(Node& node, Node& oldParent) {
  for (SceneObserver* observer : observers_) observer->OnParentChanged(node, oldParent);
}

void Scene::NotifyActiveChanged(Node& node) {
  for (SceneObserver* observer : observers_) observer->OnActiveChanged(node);
}

}  // namespace gv
