/*
 * Exercises the scene graph from single nodes up to whole frames: lookups and reparenting,
 * inherited activity and placement, component casts, copying between scenes, destruction and the
 * order of hooks. Small component classes serve as probes: one writes the hooks it gets to a log,
 * one holds references, one destroys a node in mid-dispatch. Destruction has two stages that many
 * of the tests depend on: Destroy makes references stale and detaches the node at once, while the
 * memory lasts until FlushDestroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/Scene.h"

namespace gv {
namespace {

/// Records the hooks it receives into a shared log.
class Recorder final : public ComponentOf<Recorder> {
 public:
  static constexpr std::string_view kTypeName = "Recorder";
  static constexpr uint32_t kHooks = kHookStart | kHookFixedStep | kHookFrame | kHookLateFrame;

  // Borrowed from the test and used without a check, so it must be set before the first dispatch
  // that reaches this component.
  std::vector<std::string>* log = nullptr;
  std::string label;

  void OnStart() override { log->push_back(label + ":start"); }
  void OnFixedStep() override { log->push_back(label + ":fixed"); }
  void OnFrame() override { log->push_back(label + ":frame"); }
  void OnLateFrame() override { log->push_back(label + ":late"); }
};

/// Holds references, to show how template copies remap them.
class Linker final : public ComponentOf<Linker> {
 public:
  static constexpr std::string_view kTypeName = "Linker";
  NodeRef target;
  CompRef<Recorder> recorder;
  std::vector<NodeRef> many;
  // Shows the visitor each reference the class holds. One left out here could not be remapped when
  // the node is copied.
  void VisitRefs(RefVisitor& v) override {
    v.Visit(target);
    v.Visit(recorder);
    v.Visit(many);
  }
};

/// Destroys a node when its fixed step runs.
class Destroyer final : public ComponentOf<Destroyer> {
 public:
  static constexpr std::string_view kTypeName = "Destroyer";
  static constexpr uint32_t kHooks = kHookFixedStep;
  NodeRef victim;
  void OnFixedStep() override {
    // A stale reference gives null, so a further step after the victim has gone does nothing.
    if (Node* n = victim.Get()) n->GetScene().Destroy(*n);
  }
};

TEST(SceneTest, HierarchyLookupsByNameAndPath) {
  Scene scene;
  Node& a = scene.CreateNode("A");
  Node& b = scene.CreateNode("B", &a);
  Node& c = scene.CreateNode("C", &b);
  scene.CreateNode("C2", &b);
  EXPECT_EQ(a.Find("B/C"), &c);
  EXPECT_EQ(a.Find("B/missing"), nullptr);
  EXPECT_EQ(b.FindChild("C2")->SiblingIndex(), 1);
  EXPECT_EQ(scene.FindNodeByName("C"), &c);
  EXPECT_TRUE(c.IsDescendantOf(&a));
  // The moved node joins the end of its new parent's children, and B is left with C2 alone.
  c.SetParent(&a);
  EXPECT_EQ(a.Children().back(), &c);
  EXPECT_EQ(b.ChildCount(), 1u);
}

TEST(SceneTest, ActivityFollowsTheAncestors) {
  Scene scene;
  Node& a = scene.CreateNode("A");
  Node& b = scene.CreateNode("B", &a);
  a.SetActive(false);
  // A parent's state does not overwrite the child's own flag, which is why switching the parent
  // back on is enough to bring the child back.
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveInHierarchy());
  Node& hidden = scene.CreateNode("Hidden");
  hidden.SetActive(false);
  // Nothing is switched on or off here after the move; the new parent's state alone must make B
  // inactive.
  b.SetParent(&hidden);
  EXPECT_FALSE(b.ActiveInHierarchy());
}

TEST(SceneTest, WorldPlacementComposesDownTheTree) {
  Scene scene;
  Node& parent = scene.CreateNode("P");
  // Scale applies first, then rotation, then position. The child's (0, 0, 1) is doubled to (0, 0,
  // 2), turned 90 degrees about y to (2, 0, 0), and shifted by 10 to (12, 0, 0).
  parent.SetLocalPlacement({10, 0, 0}, Quat::Euler(0, 90, 0), {2, 2, 2});
  Node& child = scene.CreateNode("C", &parent);
  child.SetLocalPosition({0, 0, 1});
  const Vec3 w = child.WorldPosition();
  EXPECT_NEAR(w.x, 12, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  parent.SetLocalPosition({0, 0, 0});  // moving the parent moves the child
  EXPECT_NEAR(child.WorldPosition().x, 2, 1e-5);
  child.SetWorldPosition({5, 5, 5});
  EXPECT_NEAR(child.WorldPosition().y, 5, 1e-5);
  Node& kept = scene.CreateNode("K");
  kept.SetLocalPosition({1, 2, 3});
  // The second argument keeps the world placement, so the local one must be recomputed against the
  // turned and scaled parent; z is still 3 in the world.
  kept.SetParent(&parent, true);
  EXPECT_NEAR(kept.WorldPosition().z, 3, 1e-5);
}

TEST(SceneTest, ComponentLookupOnSelfChildrenAndParents) {
  Scene scene;
  Node& root = scene.CreateNode("R");
  Node& mid = scene.CreateNode("M", &root);
  Node& leaf = scene.CreateNode("L", &mid);
  Recorder& inLeaf = leaf.AddComponent<Recorder>();
  Linker& atRoot = root.AddComponent<Linker>();
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &inLeaf);
  EXPECT_EQ(leaf.GetComponentInParent<Linker>(), &atRoot);
  EXPECT_EQ(mid.GetComponent<Recorder>(), nullptr);
  mid.SetActive(false);
  // Leaf is active itself but sits below the inactive M, so the search skips it unless inactive
  // nodes are asked for.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &inLeaf);
  EXPECT_EQ(scene.FindAll<Recorder>().size(), 0u);
  EXPECT_EQ(scene.FindAll<Recorder>(true).size(), 1u);
}

/// An interface a component may carry beside its class.
class Greeter {
 public:
  virtual ~Greeter() = default;
};
class Friendly final : public ComponentOf<Friendly>, public Greeter {
 public:
  static constexpr std::string_view kTypeName = "Friendly";
};
/// A component class with a subclass: the subclass shares its base's ComponentOf.
class Shape : public ComponentOf<Shape> {
 public:
  static constexpr std::string_view kTypeName = "Shape";
};
// Adds no type name of its own and inherits the one of Shape, so the name cannot tell the two
// classes apart.
class Square final : public Shape {};

TEST(SceneTest, ComponentCastFindsExactlyTheClassesAComponentHas) {
  Scene scene;
  Node& node = scene.CreateNode("N");
  Component& recorder = node.AddComponent<Recorder>();
  Component& friendly = node.AddComponent<Friendly>();
  Component& square = node.AddComponent<Square>();
  // The recorder was added first, so it is also the first component of the copy. It checks that a
  // copied component still casts to its own class.
  Component& copiedRecorder = *scene.Instantiate(node).Components()[0];
  const Component& constRecorder = recorder;
  struct Case {
    const char* what;
    bool isRecorder, isLinker, isGreeter, isShape, isSquare;
    const Component* component;
  };
  const Case cases[] = {
      {"recorder", true, false, false, false, false, &recorder},
      {"copied recorder", true, false, false, false, false, &copiedRecorder},
      {"friendly", false, false, true, false, false, &friendly},
      {"square", false, false, false, true, true, &square},
  };
  for (const Case& c : cases) {
    // Dropping const lets one table serve the casts below; nothing is written through the pointer.
    Component* component = const_cast<Component*>(c.component);
    EXPECT_EQ(ComponentCast<Recorder>(component) != nullptr, c.isRecorder) << c.what;
    EXPECT_EQ(ComponentCast<Linker>(component) != nullptr, c.isLinker) << c.what;
    EXPECT_EQ(ComponentCast<Greeter>(component) != nullptr, c.isGreeter) << c.what;
    EXPECT_EQ(ComponentCast<Shape>(component) != nullptr, c.isShape) << c.what;
    EXPECT_EQ(ComponentCast<Square>(component) != nullptr, c.isSquare) << c.what;
  }
  EXPECT_EQ(ComponentCast<const Recorder>(&constRecorder), &static_cast<const Recorder&>(recorder));
  EXPECT_EQ(ComponentCast<Recorder>(static_cast<Component*>(nullptr)), nullptr);
  // The Greeter part may lie at another address than the Component part of the same object. The
  // expected pointer is therefore reached through Friendly, which makes the compiler apply the
  // offset.
  EXPECT_EQ(node.GetComponent<Greeter>(), static_cast<Greeter*>(&static_cast<Friendly&>(friendly)));
}

TEST(SceneTest, InstantiateRemapsReferencesIntoTheCopyAndKeepsOutsideOnes) {
  Scene templates;
  Node& outside = templates.CreateNode("Outside");
  Node& source = templates.CreateNode("Source");
  Node& part = templates.CreateNode("Part", &source);
  Recorder& rec = part.AddComponent<Recorder>();
  Linker& link = source.AddComponent<Linker>();
  link.target = NodeRef(&part);
  link.recorder = CompRef<Recorder>(&rec);
  // One entry points inside the copied tree and one beside it, so the same list shows both
  // outcomes.
  link.many = {NodeRef(&part), NodeRef(&outside)};

  Scene game;
  Node& copy = game.Instantiate(source);
  Linker* copied = copy.GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->target.Get(), copy.FindChild("Part"));
  EXPECT_EQ(copied->recorder.Get(), copy.FindChild("Part")->GetComponent<Recorder>());
  EXPECT_EQ(copied->many[0].Get(), copy.FindChild("Part"));
  EXPECT_EQ(copied->many[1].Get(), &outside);  // outside the copied tree: unchanged
  // The source lives in another scene, so this also shows that the remapped reference has left the
  // templates behind.
  EXPECT_EQ(&copied->target->GetScene(), &game);
}

TEST(SceneTest, DestroyedNodesGoStaleAtOnceAndFreeAtFlush) {
  Scene scene;
  Node& a = scene.CreateNode("A");
  Node& b = scene.CreateNode("B", &a);
  Recorder& rec = b.AddComponent<Recorder>();
  // Both handles are taken from the child, so they show that destroying A also reaches the nodes
  // and components beneath it.
  NodeRef refB(&b);
  CompRef<Recorder> refRec(&rec);
  scene.Destroy(a);
  EXPECT_EQ(refB.Get(), nullptr);
  EXPECT_EQ(refRec.Get(), nullptr);
  EXPECT_TRUE(b.IsDestroyed());  // memory still valid until the flush
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  scene.Destroy(a);  // twice: nothing
  scene.FlushDestroyed();
  Node& c = scene.CreateNode("C");  // slot reuse does not revive the old handle
  EXPECT_EQ(refB.Get(), nullptr);
  EXPECT_EQ(c.Name(), "C");
}

TEST(SceneTest, TenThousandCopiesLeaveNothingBehind) {
  Scene templates;
  Node& source = templates.CreateNode("Coin");
  source.AddComponent<Linker>().target = NodeRef(&templates.CreateNode("Art", &source));
  // Coin, Art and Child make three nodes a copy, so 10000 copies add 30000.
  templates.CreateNode("Child", &source).AddComponent<Recorder>();

  Scene game;
  // Counted beforehand because a new scene may already hold nodes of its own; the final counts are
  // compared with these.
  const size_t nodes = game.NodeCount();
  const size_t components = game.ComponentCount();
  std::vector<Node*> copies;
  for (int i = 0; i < 10000; ++i) copies.push_back(&game.Instantiate(source));
  EXPECT_EQ(game.NodeCount(), nodes + 30000);
  for (Node* copy : copies) game.Destroy(*copy);
  game.FlushDestroyed();
  EXPECT_EQ(game.NodeCount(), nodes);
  EXPECT_EQ(game.ComponentCount(), components);
  EXPECT_EQ(game.Root().ChildCount(), 0u);
}

TEST(SceneTest, HooksRunInAttachOrderAndStartComesFirst) {
  Scene scene;
  std::vector<std::string> log;
  Node& n = scene.CreateNode("N");
  auto& first = n.AddComponent<Recorder>();
  // Log and label are filled in after the component is attached. This works only because OnStart
  // waits for the first dispatch; run at once, it would use a null log.
  first.log = &log;
  first.label = "1";
  auto& second = scene.CreateNode("M").AddComponent<Recorder>();
  second.log = &log;
  second.label = "2";
  // Both components start before either takes its fixed step, and neither starts again in the
  // later dispatches.
  scene.DispatchFixedStep();
  scene.DispatchFrame();
  scene.DispatchLateFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"1:start", "2:start", "1:fixed", "2:fixed", "1:frame", "2:frame",
                                           "1:late", "2:late"}));
}

TEST(SceneTest, InactiveComponentsWaitForTheirStart) {
  Scene scene;
  std::vector<std::string> log;
  Node& n = scene.CreateNode("N");
  n.SetActive(false);
  auto& rec = n.AddComponent<Recorder>();
  rec.log = &log;
  rec.label = "r";
  scene.DispatchFrame();
  EXPECT_TRUE(log.empty());
  n.SetActive(true);
  // The first dispatch passed over the inactive component without using up its start, so this one
  // delivers the start and the frame together.
  scene.DispatchFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:frame"}));
}

TEST(SceneTest, DestroyingDuringDispatchIsSafe) {
  Scene scene;
  std::vector<std::string> log;
  Node& victim = scene.CreateNode("Victim");
  Node& killer = scene.CreateNode("Killer");
  killer.AddComponent<Destroyer>().victim = NodeRef(&victim);
  auto& rec = victim.AddComponent<Recorder>();  // attached after the destroyer, so runs later
  rec.log = &log;
  rec.label = "v";
  // This one attaches last and removes the node that owns it while its own hook is still running,
  // so the component's memory has to last beyond the call.
  killer.AddComponent<Destroyer>().victim = NodeRef(&killer);  // destroys its own node
  scene.DispatchFixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"v:start"}));  // started, but never stepped
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  // The destroyed components have been freed by now, so this dispatch must not reach any of them.
  scene.DispatchFixedStep();
}

}  // namespace
}  // namespace gv
