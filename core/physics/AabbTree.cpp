#include "core/physics/AabbTree.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace gv {

namespace {

// Bins along an axis that a batch build sorts leaf centres into to choose its splits.
constexpr int kBins = 8;

/// The bin of a centre; one that is not a number, or lies beyond the ends, goes to an end bin.
int BinOf(float centre, float low, float scale) {
  const float at = (centre - low) * scale;
  if (!(at > 0.0f)) return 0;
  return at < static_cast<float>(kBins) ? static_cast<int>(at) : kBins - 1;
}

}  // namespace

int AabbTree::Allocate() {
  if (freeList_ == kNull) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int node = freeList_;
  freeList_ = nodes_[node].parent;
  nodes_[node] = TreeNode{};
  return node;
}

void AabbTree::Free(int node) {
  nodes_[node].parent = freeList_;
  nodes_[node].height = -1;
  freeList_ = node;
}

int AabbTree::Insert(const Aabb& box, uint32_t payload) {
  const int leaf = Allocate();
  nodes_[leaf].box = box;
  nodes_[leaf].payload = payload;
  nodes_[leaf].height = 0;
  InsertLeaf(leaf);
  ++leafCount_;
  return leaf;
}

void AabbTree::InsertAll(const std::vector<Item>& items, std::vector<int>& leaves) {
  leaves.clear();
  if (items.size() < 4) {
    for (const Item& item : items) leaves.push_back(Insert(item.box, item.payload));
    return;
  }
  for (const Item& item : items) {
    const int leaf = Allocate();
    nodes_[leaf].box = item.box;
    nodes_[leaf].payload = item.payload;
    nodes_[leaf].height = 0;
    leaves.push_back(leaf);
  }
  leafCount_ += static_cast<int>(items.size());
  std::vector<Placed> order;
  order.reserve(leaves.size());
  for (const int leaf : leaves) order.push_back({leaf, nodes_[leaf].box.min + nodes_[leaf].box.max});
  // The batch becomes one subtree, placed in the tree as a single leaf would be.
  InsertLeaf(BuildRange(order, 0, order.size()));
}

int AabbTree::BuildRange(std::vector<Placed>& leaves, size_t begin, size_t end) {
  if (end - begin == 1) return leaves[begin].leaf;
  const size_t middle = SplitRange(leaves, begin, end);
  const int left = BuildRange(leaves, begin, middle);
  const int right = BuildRange(leaves, middle, end);
  const int node = Allocate();
  nodes_[node].child1 = left;
  nodes_[node].child2 = right;
  nodes_[node].box = Aabb::Union(nodes_[left].box, nodes_[right].box);
  nodes_[node].height = 1 + std::max(nodes_[left].height, nodes_[right].height);
  nodes_[left].parent = node;
  nodes_[right].parent = node;
  return node;
}

size_t AabbTree::SplitRange(std::vector<Placed>& leaves, size_t begin, size_t end) {
  Vec3 low = leaves[begin].centre;
  Vec3 high = low;
  for (size_t i = begin; i < end; ++i) {
    low = Min(low, leaves[i].centre);
    high = Max(high, leaves[i].centre);
  }
  const Vec3 spread = high - low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Where the bins cannot part the centres (all in one place, or spread beyond any size): halves
  // by leaf id, the same on every platform's library.
  auto halvesById = [&] {
    std::sort(leaves.begin() + static_cast<std::ptrdiff_t>(begin), leaves.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Placed& a, const Placed& b) { return a.leaf < b.leaf; });
    return begin + (end - begin) / 2;
  };
  if (!(spread[axis] > 0.0f)) return halvesById();

  // Along the widest axis, centres are sorted into bins and every boundary between bins is
  // tried: the split is where the two halves' boxes, each weighted by how many leaves it holds,
  // would cost a query the least.
  struct Bin {
    Aabb box;
    int count = 0;
  };
  std::array<Bin, kBins> bins{};
  const float scale = static_cast<float>(kBins) / spread[axis];
  for (size_t i = begin; i < end; ++i) {
    const Aabb& leafBox = nodes_[leaves[i].leaf].box;
    Bin& bin = bins[BinOf(leaves[i].centre[axis], low[axis], scale)];
    bin.box = bin.count == 0 ? leafBox : Aabb::Union(bin.box, leafBox);
    ++bin.count;
  }
  // The cost of everything from each bin on, then the cheapest boundary from the front.
  std::array<float, kBins> costFrom{};
  Aabb box;
  int held = 0;
  for (int b = kBins - 1; b > 0; --b) {
    if (bins[b].count > 0) {
      box = held == 0 ? bins[b].box : Aabb::Union(box, bins[b].box);
      held += bins[b].count;
    }
    costFrom[b] = held == 0 ? 0.0f : box.HalfArea() * static_cast<float>(held);
  }
  const int total = static_cast<int>(end - begin);
  float bestCost = std::numeric_limits<float>::infinity();
  int boundary = 0;
  held = 0;
  for (int b = 1; b < kBins; ++b) {
    if (bins[b - 1].count > 0) {
      box = held == 0 ? bins[b - 1].box : Aabb::Union(box, bins[b - 1].box);
      held += bins[b - 1].count;
    }
    if (held == 0 || held == total) continue;
    const float cost = box.HalfArea() * static_cast<float>(held) + costFrom[b];
    if (cost < bestCost || boundary == 0) {
      bestCost = cost;
      boundary = b;
    }
  }
  if (boundary == 0) return halvesById();
  // Our own partition, not the library's, so every platform builds the same tree; the boundary
  // has leaves on both sides.
  size_t front = begin;
  size_t back = end;
  while (front < back) {
    if (BinOf(leaves[front].centre[axis], low[axis], scale) < boundary) {
      ++front;
    } else {
      std::swap(leaves[front], leaves[--back]);
    }
  }
  return front;
}

void AabbTree::Remove(int leaf) {
  assert(leaf >= 0 && leaf < static_cast<int>(nodes_.size()) && nodes_[leaf].IsLeaf());
  RemoveLeaf(leaf);
  Free(leaf);
  --leafCount_;
}

void AabbTree::Move(int leaf, const Aabb& box) {
  RemoveLeaf(leaf);
  nodes_[leaf].box = box;
  InsertLeaf(leaf);
}

void AabbTree::Flatten() const {
  flat_.clear();
  flat_.reserve(static_cast<size_t>(2 * leafCount_));
  // Preorder: a node, then its first subtree, then its second; a node's skip is filled in once its
  // subtree is written.
  std::array<std::pair<int, int32_t>, 128> stack;  // (tree node, its flat index or -1 before it is written)
  int top = 0;
  stack[top++] = {root_, -1};
  while (top > 0) {
    auto& [node, at] = stack[top - 1];
    if (at >= 0) {
      flat_[static_cast<size_t>(at)].skip = static_cast<int32_t>(flat_.size());
      --top;
      continue;
    }
    const TreeNode& tree = nodes_[node];
    at = static_cast<int32_t>(flat_.size());
    flat_.push_back({tree.box, 0, tree.IsLeaf() ? tree.payload : kInnerPayload});
    if (!tree.IsLeaf()) {
      const int second = tree.child2;
      stack[top++] = {second, -1};
      stack[top++] = {tree.child1, -1};
    }
  }
  flatStale_ = false;
}

int AabbTree::PickSibling(const Aabb& box) const {
  // Walk down while descending is cheaper than pairing the new leaf with the current node. The
  // cost of a pairing is the area of the new parent plus the growth it causes in every ancestor.
  int index = root_;
  while (!nodes_[index].IsLeaf()) {
    const TreeNode& node = nodes_[index];
    const float area = node.box.HalfArea();
    const float combinedArea = Aabb::Union(node.box, box).HalfArea();
    const float pairHere = 2.0f * combinedArea;
    const float inheritance = 2.0f * (combinedArea - area);

    auto descendCost = [&](int child) {
      const Aabb grown = Aabb::Union(box, nodes_[child].box);
      const float growth = nodes_[child].IsLeaf() ? grown.HalfArea() : grown.HalfArea() - nodes_[child].box.HalfArea();
      return growth + inheritance;
    };
    const float cost1 = descendCost(node.child1);
    const float cost2 = descendCost(node.child2);
    if (pairHere < cost1 && pairHere < cost2) break;
    index = cost1 <= cost2 ? node.child1 : node.child2;
  }
  return index;
}

void AabbTree::InsertLeaf(int leaf) {
  MarkChanged();
  if (root_ == kNull) {
    root_ = leaf;
    nodes_[leaf].parent = kNull;
    return;
  }
  const Aabb box = nodes_[leaf].box;
  const int sibling = PickSibling(box);

  const int oldParent = nodes_[sibling].parent;
  const int newParent = Allocate();
  nodes_[newParent].parent = oldParent;
  nodes_[newParent].box = Aabb::Union(box, nodes_[sibling].box);
  nodes_[newParent].height = std::max(nodes_[sibling].height, nodes_[leaf].height) + 1;
  nodes_[newParent].child1 = sibling;
  nodes_[newParent].child2 = leaf;
  nodes_[sibling].parent = newParent;
  nodes_[leaf].parent = newParent;
  if (oldParent == kNull) {
    root_ = newParent;
  } else if (nodes_[oldParent].child1 == sibling) {
    nodes_[oldParent].child1 = newParent;
  } else {
    nodes_[oldParent].child2 = newParent;
  }
  Refit(nodes_[leaf].parent);
}

void AabbTree::RemoveLeaf(int leaf) {
  MarkChanged();
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  const int parent = nodes_[leaf].parent;
  const int grandParent = nodes_[parent].parent;
  const int sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
  if (grandParent == kNull) {
    root_ = sibling;
    nodes_[sibling].parent = kNull;
    Free(parent);
    return;
  }
  if (nodes_[grandParent].child1 == parent) {
    nodes_[grandParent].child1 = sibling;
  } else {
    nodes_[grandParent].child2 = sibling;
  }
  nodes_[sibling].parent = grandParent;
  Free(parent);
  Refit(grandParent);
}

void AabbTree::Refit(int node) {
  for (int index = node; index != kNull; index = nodes_[index].parent) {
    index = Balance(index);
    TreeNode& n = nodes_[index];
    n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
    n.box = Aabb::Union(nodes_[n.child1].box, nodes_[n.child2].box);
  }
}

int AabbTree::Balance(int a) {
  TreeNode& nodeA = nodes_[a];
  if (nodeA.IsLeaf() || nodeA.height < 2) return a;
  const int b = nodeA.child1;
  const int c = nodeA.child2;
  const int balance = nodes_[c].height - nodes_[b].height;
  if (balance >= -1 && balance <= 1) return a;

  // Lift the taller child (up) above a; a keeps the up's shorter child, up keeps the taller one.
  const int up = balance > 1 ? c : b;
  const int stay = balance > 1 ? b : c;
  TreeNode& nodeUp = nodes_[up];
  const int f = nodeUp.child1;
  const int g = nodeUp.child2;

  nodeUp.child1 = a;
  nodeUp.parent = nodeA.parent;
  nodeA.parent = up;
  if (nodeUp.parent == kNull) {
    root_ = up;
  } else if (nodes_[nodeUp.parent].child1 == a) {
    nodes_[nodeUp.parent].child1 = up;
  } else {
    nodes_[nodeUp.parent].child2 = up;
  }

  const bool fTaller = nodes_[f].height > nodes_[g].height;
  const int keep = fTaller ? f : g;
  const int give = fTaller ? g : f;
  nodeUp.child2 = keep;
  if (balance > 1) {
    nodeA.child2 = give;
  } else {
    nodeA.child1 = give;
  }
  nodes_[give].parent = a;
  nodeA.box = Aabb::Union(nodes_[stay].box, nodes_[give].box);
  nodeUp.box = Aabb::Union(nodeA.box, nodes_[keep].box);
  nodeA.height = 1 + std::max(nodes_[stay].height, nodes_[give].height);
  nodeUp.height = 1 + std::max(nodeA.height, nodes_[keep].height);
  return up;
}

}  // namespace gv
