#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/physics/Aabb.h"

namespace gv {

/// A dynamic bounding-volume tree: leaves hold a box and a payload, inner nodes the union of their
/// children. Insertion picks the sibling of least area growth and rotations keep it balanced, so
/// queries visit O(log n) nodes plus what they touch. The shape depends only on the order of the
/// calls, so a replayed run builds the same tree.
class AabbTree {
 public:
  static constexpr int kNull = -1;

  struct Item {
    Aabb box;
    uint32_t payload;
  };

  /// Adds a leaf; returns its id (stable until it is removed).
  int Insert(const Aabb& box, uint32_t payload);
  /// Adds many leaves at once (a tile's volumes): they are built into a subtree top down, which is
  /// tighter and faster than one insertion after another. Writes the leaf ids in order.
  void InsertAll(const std::vector<Item>& items, std::vector<int>& leaves);
  void Remove(int leaf);
  /// Gives the leaf a new box (taken out and put back where the new box fits best).
  void Move(int leaf, const Aabb& box);

  const Aabb& Box(int leaf) const { return nodes_[leaf].box; }
  uint32_t Payload(int leaf) const { return nodes_[leaf].payload; }
  bool Empty() const { return root_ == kNull; }
  int LeafCount() const { return leafCount_; }
  /// The box around everything; meaningless while Empty().
  const Aabb& RootBox() const { return nodes_[root_].box; }
  int Height() const { return root_ == kNull ? 0 : nodes_[root_].height; }

  /// Calls visit(payload) for every leaf whose box overlaps `box`.
  template <typename Visit>
  void Query(const Aabb& box, Visit&& visit) const {
    Traverse([&box](const Aabb& b) { return b.Overlaps(box); }, visit);
  }
  /// Calls visit(payload) for every leaf whose box, grown by `reach` on each side, the segment
  /// crosses: the candidates of a box of half extents `reach` swept along the segment.
  template <typename Visit>
  void QuerySegment(const SegmentProbe& probe, const Vec3& reach, Visit&& visit) const {
    Traverse([&probe, &reach](const Aabb& b) { return probe.CrossesGrown(b, reach); }, visit);
  }
  /// Calls visit(payload) for every leaf.
  template <typename Visit>
  void ForEachLeaf(Visit&& visit) const {
    Traverse([](const Aabb&) { return true; }, visit);
  }

 private:
  struct TreeNode {
    Aabb box;
    int parent = kNull;  ///< also the next free node while the node is unused
    int child1 = kNull;
    int child2 = kNull;
    int height = 0;  ///< 0 for leaves, -1 for unused nodes
    uint32_t payload = 0;
    bool IsLeaf() const { return child1 == kNull; }
  };

  /// A copy of the tree in depth-first order for queries: each entry's skip is where the walk
  /// goes on when the entry's box is missed (past its subtree), so a query reads the array front
  /// to back without a stack. Built once the tree has stood still for a few queries.
  struct FlatNode {
    Aabb box;
    int32_t skip = 0;
    uint32_t payload = kInnerPayload;
  };
  static constexpr uint32_t kInnerPayload = ~0u;
  /// Queries answered by the linked nodes since the last change before the copy is built: a tree
  /// whose leaves keep moving (hazards) is not copied on every step.
  static constexpr int kQueriesBeforeFlattening = 4;

  template <typename Accept, typename Visit>
  void Traverse(Accept&& accept, Visit&& visit) const {
    if (root_ == kNull) return;
    if (flatStale_ && ++queriesSinceChange_ >= kQueriesBeforeFlattening) Flatten();
    if (!flatStale_) {
      const FlatNode* flat = flat_.data();
      const int32_t count = static_cast<int32_t>(flat_.size());
      for (int32_t i = 0; i < count;) {
        const FlatNode& node = flat[i];
        if (!accept(node.box)) {
          i = node.skip;
          continue;
        }
        if (node.payload != kInnerPayload) visit(node.payload);
        ++i;
      }
      return;
    }
    // The tree is balanced, so its height stays far below the stack size for any scene we load.
    std::array<int, 128> stack;
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
      const TreeNode& node = nodes_[stack[--top]];
      if (!accept(node.box)) continue;
      if (node.IsLeaf()) {
        visit(node.payload);
      } else {
        stack[top++] = node.child1;
        stack[top++] = node.child2;
      }
    }
  }

  void Flatten() const;
  void MarkChanged() {
    flatStale_ = true;
    queriesSinceChange_ = 0;
  }

  int Allocate();
  /// A leaf of a batch being built, with its box centre (doubled: min + max; only the order of
  /// centres matters).
  struct Placed {
    int leaf;
    Vec3 centre;
  };
  /// Builds a subtree over leaves[begin, end), splitting each range where SplitRange says.
  int BuildRange(std::vector<Placed>& leaves, size_t begin, size_t end);
  /// Reorders leaves[begin, end) into two non-empty halves and returns where the second starts.
  size_t SplitRange(std::vector<Placed>& leaves, size_t begin, size_t end);
  void Free(int node);
  /// Places a leaf, or a whole subtree, next to the sibling where it adds the least area.
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int PickSibling(const Aabb& box) const;
  /// Rotates the subtree at a if it is out of balance; returns the subtree's new root.
  int Balance(int a);
  void Refit(int node);

  std::vector<TreeNode> nodes_;
  int root_ = kNull;
  int freeList_ = kNull;
  int leafCount_ = 0;
  mutable std::vector<FlatNode> flat_;
  mutable bool flatStale_ = true;
  mutable int queriesSinceChange_ = 0;
};

}  // namespace gv
