/*
 * Batches of boxes are inserted into an AabbTree at once, and its queries are compared with a
 * plain loop over the boxes. Each box carries its index in the batch as payload, which ties tree
 * answers, leaf handles and expected results together. The batches are picked to be hard to
 * divide: equal boxes, extreme sizes, values that are not numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/physics/AabbTree.h"

namespace gv {
namespace {

Aabb BoxAt(float x, float y, float z, float half = 0.5f) { return {{x - half, y - half, z - half}, {x + half, y + half, z + half}}; }

// The order of a query's answers depends on the shape of the tree, so they are sorted before
// comparison.
std::vector<uint32_t> Found(const AabbTree& tree, const Aabb& box) {
  std::vector<uint32_t> found;
  tree.Query(box, [&](uint32_t payload) { found.push_back(payload); });
  std::sort(found.begin(), found.end());
  return found;
}

TEST(AabbTreeTest, ABatchBuildsATreeThatFindsEveryBoxWhateverTheBatchHolds) {
  // Comparisons with NaN are false, so such a box has no place in any order by position.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A box from half this value to the full value has a finite width, but the sum of its two x
  // limits overflows to infinity.
  const float huge = std::numeric_limits<float>::max();
  struct Case {
    std::string name;
    std::vector<Aabb> boxes;
    bool hasNaN = false;
  };
  std::vector<Case> cases{
      {"a course's spread of blocks", {}},
      {"every box in one place", std::vector<Aabb>(9, BoxAt(1, 2, 3))},
      {"one box far beyond any other", {BoxAt(0, 0, 0), BoxAt(4, 0, 0), {{huge * 0.5f, 0, 0}, {huge, 1, 1}}, BoxAt(8, 0, 0), BoxAt(12, 0, 0)}},
      {"one box that is not a number", {BoxAt(0, 0, 0), {{nan, 0, 0}, {nan, 1, 1}}, BoxAt(4, 0, 0), BoxAt(8, 0, 0), BoxAt(12, 0, 0)}, true},
      {"a long floor under small blocks", {{{-15, -1, 0}, {15, 0, 200}}, BoxAt(-5, 1, 20), BoxAt(0, 1, 40), BoxAt(5, 1, 60), BoxAt(0, 3, 80)}},
  };
  for (int i = 0; i < 60; ++i) {
    // Spreads x over -13 to 13 and steps z by 3, so these unit boxes do not touch: i = 5 lands at
    // (-5, 2, 15).
    cases[0].boxes.push_back(BoxAt(static_cast<float>((i * 7) % 27 - 13), static_cast<float>(i % 3), static_cast<float>(i * 3)));
  }
  for (const Case& c : cases) {
    std::vector<AabbTree::Item> items;
    for (size_t i = 0; i < c.boxes.size(); ++i) items.push_back({c.boxes[i], static_cast<uint32_t>(i)});
    AabbTree tree;
    std::vector<int> leaves;
    tree.InsertAll(items, leaves);
    // Must hold before the handles in leaves are used below.
    ASSERT_EQ(tree.LeafCount(), static_cast<int>(c.boxes.size())) << c.name;
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      // Handles come back in the order of the items, whatever place the tree gives them.
      EXPECT_EQ(tree.Payload(leaves[i]), i) << c.name;
      // A box that is not a number spoils the boxes of the branches above it: the batch must
      // build and keep every leaf, but what it hides is not asked for.
      if (c.hasNaN) continue;
      const Aabb& box = c.boxes[i];
      // What a query finds is exactly the boxes that overlap it.
      std::vector<uint32_t> expected;
      // Indices are gathered in rising order, matching the sorted answer of Found.
      for (size_t k = 0; k < c.boxes.size(); ++k) {
        if (c.boxes[k].Overlaps(box)) expected.push_back(static_cast<uint32_t>(k));
      }
      EXPECT_EQ(Found(tree, box), expected) << c.name << ", box " << i;
    }
  }
}

}  // namespace
}  // namespace gv
