#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/physics/Aabb.h"
#include "core/physics/AabbTree.h"
#include "core/scene/Handles.h"

namespace gv {

class BoxVolume;
class Node;
class Scene;

/// Finds the volumes near a query so the exact tests run only on those.
///
/// The course scrolls: every fixed step each tile node moves by the same vector. Volumes are kept
/// per *frame* — a node that moves its subtree as a rigid body — in a tree of boxes relative to the
/// frame's origin, so moving a tile only moves its origin (O(1)). A node becomes a frame the first
/// time it moves with many volumes (a tile) or many volume-carrying nodes beneath it; the scene
/// root is the first frame. Volumes that move inside their frame (hazards, pickups pulled by the
/// magnet) are told apart by the scene's transform notifications and refitted; their tree boxes
/// carry a margin so small moves cost nothing. A frame that turns or scales refits all its volumes.
///
/// Candidates are a superset of what the exact tests hit: boxes are kept loose, never tight.
/// Changes are recorded as they are notified and applied by Sync() before a query.
class Broadphase {
 public:
  explicit Broadphase(const Scene& scene);

  void Add(BoxVolume& volume);
  void Remove(BoxVolume& volume);
  /// The volume's centre or size changed in place (nothing in the scene tells us that).
  void Refresh(const BoxVolume& volume);
  /// Costs one lookup for a node with no volume anywhere in its subtree (bones, spinning art).
  void TransformChanged(Node& node);
  void ParentChanged(Node& node, Node& oldParent);
  /// A component left the scene: frames of destroyed nodes are dropped at the next Sync.
  void ComponentRemoved() { sweepFrames_ = true; }
  void Sync();

  /// visit(BoxVolume*) for every volume whose world box may overlap `box`.
  template <typename Visit>
  void Overlapping(const Aabb& box, Visit&& visit) const {
    for (const FrameReach& frame : occupiedReach_) {
      const Aabb local = box.Shifted(-frame.origin);
      if (!frame.root.Overlaps(local)) continue;
      frames_[frame.frame].tree.Query(local, [&](uint32_t record) { visit(records_[record].volume); });
    }
  }
  /// visit(BoxVolume*) for every volume that a box of half extents `reach` swept from origin along
  /// the unit direction over length may touch (reach 0: a ray).
  template <typename Visit>
  void AlongSegment(const Vec3& origin, const Vec3& direction, float length, const Vec3& reach,
                    Visit&& visit) const {
    // The divisions are done once; each frame only shifts the segment's start into its space.
    SegmentProbe probe(origin, direction, length);
    for (const FrameReach& frame : occupiedReach_) {
      probe.origin = origin - frame.origin;
      if (!probe.CrossesGrown(frame.root, reach)) continue;
      frames_[frame.frame].tree.QuerySegment(probe, reach, [&](uint32_t record) { visit(records_[record].volume); });
    }
  }

  size_t FrameCount() const { return occupiedFrames_.size(); }
  /// The frame a volume is filed under (for tests): the node, or nullptr while not yet filed.
  const Node* FrameNodeOf(const BoxVolume& volume) const;

 private:
  struct Record {
    BoxVolume* volume = nullptr;  ///< nullptr: free slot
    int frame = -1;               ///< -1 until filed by Sync
    int leaf = AabbTree::kNull;
    int nextOnNode = -1;  ///< the next record of a volume on the same node
    bool dirty = false;
    /// Its box has outgrown its leaf once already (a spinning pickup, a swinging hazard): from
    /// then on its leaf covers every turn of the volume about its node, so turning alone no
    /// longer changes the tree.
    bool restless = false;
  };
  /// What one node carries: its own volumes as a chain of records, and how many volumes hang
  /// anywhere in its subtree (its own included), kept up through attach, destroy and reparent.
  struct NodeVolumes {
    NodeId node;
    int firstRecord = -1;
    int inSubtree = 0;
  };
  struct PendingInsert {
    int record;
    int frame;
  };
  struct Frame {
    const Node* node = nullptr;
    NodeId nodeId;
    Vec3 origin;                 ///< the node's world position when the leaves were last placed
    std::array<float, 9> basis;  ///< the node's world rotation and scale then; a change refits all
    AabbTree tree;               ///< leaf boxes relative to origin
    int parent = -1;             ///< the frame above; -1 for the scene root and free slots
    std::vector<int> children;
    bool dirty = false;
    bool live = false;
  };

  /// Where an occupied frame is and what its tree covers, packed so that a query passes over the
  /// frames it misses without reading each frame and its tree.
  struct FrameReach {
    Vec3 origin;
    Aabb root;
    int frame = -1;
  };
  static constexpr int kRootFrame = 0;
  /// A node that moves with this many volumes in its subtree, or this many nodes carrying volumes,
  /// becomes a frame.
  static constexpr int kFrameVolumes = 8;
  static constexpr int kFrameNodes = 32;
  /// Slack around each leaf (world units): covers float rounding between a volume's world box and
  /// its frame origin, and lets pickups and hazards drift a little before they are refiled.
  static constexpr float kLeafMargin = 0.1f;

  int FrameOf(const Node& node) const;
  /// The nearest frame at or above node.
  int FrameAbove(const Node* node) const;
  int RecordOf(const BoxVolume& volume) const;
  /// 0 for a node that carries no volume, and for one this broad phase has never seen.
  int VolumesInSubtree(const Node& node) const;
  NodeVolumes& VolumesOf(const Node& node);
  /// Adds count to the subtree tallies of node and every node above it.
  void CountVolumes(const Node* node, int count);
  void MarkRecordDirty(int record);
  void MarkFrameDirty(int frame);
  int CreateFrame(const Node& node, int parent);
  void LinkFrame(int frame, int parent);
  void UnlinkFrame(int frame);
  /// Re-reads the frame's pose; when it turned or scaled, its volumes are refiled.
  void UpdateFramePose(int frame);
  static void ReadPose(Frame& frame, const Node& node);
  void FileRecord(int record);
  void RemoveLeaf(Record& record);
  /// Files the records waiting for a frame, a frame's batch at a time.
  void InsertPending();
  Aabb LeafBoxFor(const BoxVolume& volume, const Frame& frame) const;
  /// The box around every turn of the volume about its node's origin, relative to the frame.
  static Aabb TurningBoxFor(const BoxVolume& volume, const Frame& frame);
  void SweepDeadFrames();
  void SetOccupied(int frame, bool occupied);
  void UpdateOccupiedReach();

  const Scene& scene_;
  std::vector<Record> records_;
  std::vector<int> freeRecords_;
  std::vector<int> recordOfComponent_;  ///< by ComponentId index; -1 for none
  std::vector<NodeVolumes> nodeVolumes_;  ///< by NodeId index (check the entry's node id)
  std::vector<Frame> frames_;
  std::vector<int> freeFrames_;
  std::vector<int> frameOfNode_;  ///< by NodeId index; -1 for none (check the frame's nodeId)
  std::vector<int> occupiedFrames_;  ///< frames with at least one leaf, ascending
  std::vector<FrameReach> occupiedReach_;  ///< of occupiedFrames_, in their order, as of the last Sync
  /// A tree lost a leaf outside Sync: its reach is taken again at the next one.
  bool reachStale_ = false;
  std::vector<int> dirtyRecords_;
  std::vector<int> dirtyFrames_;
  std::vector<PendingInsert> pendingInserts_;
  std::vector<AabbTree::Item> insertItems_;
  std::vector<int> insertLeaves_;
  std::vector<const Node*> walk_;  ///< scratch for subtree walks
  std::vector<int> walkFrames_;
  std::vector<int> walkRecords_;
  bool sweepFrames_ = false;
};

}  // namespace gv
