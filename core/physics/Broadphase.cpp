#include "core/physics/Broadphase.h"

#include <algorithm>

#include "core/physics/BoxVolume.h"
#include "core/scene/Scene.h"

namespace gv {

namespace {

std::array<float, 9> BasisOf(const Mat4& m) {
  return {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
}

template <typename T>
void GrowTo(std::vector<T>& v, size_t index, T fill) {
  if (index >= v.size()) v.resize(index + 1, fill);
}

}  // namespace

Broadphase::Broadphase(const Scene& scene) : scene_(scene) {
  CreateFrame(scene.Root(), -1);
}

// ---- bookkeeping of volumes ----

int Broadphase::RecordOf(const BoxVolume& volume) const {
  const uint32_t index = volume.Id().index;
  if (index >= recordOfComponent_.size()) return -1;
  const int record = recordOfComponent_[index];
  return record >= 0 && records_[record].volume == &volume ? record : -1;
}

void Broadphase::Add(BoxVolume& volume) {
  if (RecordOf(volume) >= 0) return;
  int record = 0;
  if (!freeRecords_.empty()) {
    record = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    record = static_cast<int>(records_.size());
    records_.emplace_back();
  }
  NodeVolumes& carried = VolumesOf(volume.GetNode());
  records_[record] = Record{&volume, -1, AabbTree::kNull, carried.firstRecord, false};
  carried.firstRecord = record;
  CountVolumes(&volume.GetNode(), 1);
  GrowTo(recordOfComponent_, volume.Id().index, -1);
  recordOfComponent_[volume.Id().index] = record;
  // Filed at the next Sync, once the code that attached it has set its centre and size.
  MarkRecordDirty(record);
}

void Broadphase::Remove(BoxVolume& volume) {
  const int record = RecordOf(volume);
  if (record < 0) return;
  Record& r = records_[record];
  RemoveLeaf(r);
  // A destroyed node still hangs under its parent while its components leave, so the tallies
  // above it come down along the same chain they went up.
  int* link = &VolumesOf(volume.GetNode()).firstRecord;
  while (*link != record) link = &records_[*link].nextOnNode;
  *link = r.nextOnNode;
  CountVolumes(&volume.GetNode(), -1);
  r = Record{};
  recordOfComponent_[volume.Id().index] = -1;
  freeRecords_.push_back(record);
  sweepFrames_ = true;
}

int Broadphase::VolumesInSubtree(const Node& node) const {
  const uint32_t index = node.Id().index;
  if (index >= nodeVolumes_.size() || nodeVolumes_[index].node != node.Id()) return 0;
  return nodeVolumes_[index].inSubtree;
}

Broadphase::NodeVolumes& Broadphase::VolumesOf(const Node& node) {
  GrowTo(nodeVolumes_, node.Id().index, NodeVolumes{});
  NodeVolumes& carried = nodeVolumes_[node.Id().index];
  // The slot may still describe an earlier node of the same index; it carried nothing at the end.
  if (carried.node != node.Id()) carried = NodeVolumes{node.Id(), -1, 0};
  return carried;
}

void Broadphase::CountVolumes(const Node* node, int count) {
  for (; node != nullptr; node = node->Parent()) VolumesOf(*node).inSubtree += count;
}

void Broadphase::ParentChanged(Node& node, Node& oldParent) {
  const int count = VolumesInSubtree(node);
  if (count == 0) return;
  CountVolumes(&oldParent, -count);
  CountVolumes(node.Parent(), count);
}

void Broadphase::Refresh(const BoxVolume& volume) {
  const int record = RecordOf(volume);
  if (record >= 0) MarkRecordDirty(record);
}

void Broadphase::MarkRecordDirty(int record) {
  if (records_[record].dirty) return;
  records_[record].dirty = true;
  dirtyRecords_.push_back(record);
}

const Node* Broadphase::FrameNodeOf(const BoxVolume& volume) const {
  const int record = RecordOf(volume);
  if (record < 0 || records_[record].frame < 0) return nullptr;
  return frames_[records_[record].frame].node;
}

// ---- frames ----

int Broadphase::FrameOf(const Node& node) const {
  const uint32_t index = node.Id().index;
  if (index >= frameOfNode_.size()) return -1;
  const int frame = frameOfNode_[index];
  return frame >= 0 && frames_[frame].live && frames_[frame].nodeId == node.Id() ? frame : -1;
}

int Broadphase::FrameAbove(const Node* node) const {
  for (; node != nullptr; node = node->Parent()) {
    const int frame = FrameOf(*node);
    if (frame >= 0) return frame;
  }
  return kRootFrame;
}

int Broadphase::CreateFrame(const Node& node, int parent) {
  int frame = 0;
  if (!freeFrames_.empty()) {
    frame = freeFrames_.back();
    freeFrames_.pop_back();
  } else {
    frame = static_cast<int>(frames_.size());
    frames_.emplace_back();
  }
  Frame& f = frames_[frame];
  f = Frame{};
  f.node = &node;
  f.nodeId = node.Id();
  f.live = true;
  ReadPose(f, node);
  GrowTo(frameOfNode_, node.Id().index, -1);
  frameOfNode_[node.Id().index] = frame;
  if (parent >= 0) LinkFrame(frame, parent);
  return frame;
}

void Broadphase::LinkFrame(int frame, int parent) {
  frames_[frame].parent = parent;
  frames_[parent].children.push_back(frame);
}

void Broadphase::UnlinkFrame(int frame) {
  const int parent = frames_[frame].parent;
  if (parent >= 0) std::erase(frames_[parent].children, frame);
  frames_[frame].parent = -1;
}

void Broadphase::MarkFrameDirty(int frame) {
  // A frame moves every frame nested in it; the nesting is shallow (course, tile, hazard).
  Frame& f = frames_[frame];
  if (!f.dirty) {
    f.dirty = true;
    dirtyFrames_.push_back(frame);
  }
  for (const int child : f.children) MarkFrameDirty(child);
}

void Broadphase::SetOccupied(int frame, bool occupied) {
  auto it = std::lower_bound(occupiedFrames_.begin(), occupiedFrames_.end(), frame);
  const bool present = it != occupiedFrames_.end() && *it == frame;
  if (occupied && !present) occupiedFrames_.insert(it, frame);
  if (!occupied && present) occupiedFrames_.erase(it);
}

void Broadphase::TransformChanged(Node& node) {
  const int own = FrameOf(node);
  if (own >= 0) {
    // A frame only moves its origin; if it was reparented, it now hangs under another frame.
    if (own != kRootFrame) {
      const int parent = FrameAbove(node.Parent());
      if (parent != frames_[own].parent) {
        UnlinkFrame(own);
        LinkFrame(own, parent);
      }
    }
    MarkFrameDirty(own);
    return;
  }

  if (VolumesInSubtree(node) == 0) return;

  // Not a frame: find the volumes it carries, stopping at frames nested below it and skipping
  // branches that carry none.
  walkFrames_.clear();
  walkRecords_.clear();
  walk_.clear();
  walk_.push_back(&node);
  int visited = 0;
  while (!walk_.empty()) {
    const Node* n = walk_.back();
    walk_.pop_back();
    ++visited;
    if (const int nested = FrameOf(*n); nested >= 0) {
      walkFrames_.push_back(nested);
      continue;
    }
    for (int record = nodeVolumes_[n->Id().index].firstRecord; record >= 0; record = records_[record].nextOnNode) {
      walkRecords_.push_back(record);
    }
    for (const Node* child : n->Children()) {
      if (VolumesInSubtree(*child) > 0) walk_.push_back(child);
    }
  }

  // What moves with many volumes, or many nodes that carry them, will likely move again: make it a frame
  // so that its next move costs nothing.
  if (static_cast<int>(walkRecords_.size()) >= kFrameVolumes || visited >= kFrameNodes) {
    CreateFrame(node, FrameAbove(node.Parent()));
  }
  for (const int nested : walkFrames_) {
    const int parent = FrameAbove(frames_[nested].node->Parent());
    if (parent != frames_[nested].parent) {
      UnlinkFrame(nested);
      LinkFrame(nested, parent);
    }
    MarkFrameDirty(nested);
  }
  for (const int record : walkRecords_) MarkRecordDirty(record);
}

// ---- bringing the trees up to date ----

void Broadphase::Sync() {
  const bool changes = reachStale_ || sweepFrames_ || !dirtyFrames_.empty() || !dirtyRecords_.empty() ||
                       !pendingInserts_.empty();
  if (!changes) return;
  if (sweepFrames_) SweepDeadFrames();
  for (size_t i = 0; i < dirtyFrames_.size(); ++i) {
    const int frame = dirtyFrames_[i];
    if (!frames_[frame].dirty) continue;
    frames_[frame].dirty = false;
    UpdateFramePose(frame);
  }
  dirtyFrames_.clear();
  for (size_t i = 0; i < dirtyRecords_.size(); ++i) {
    const int record = dirtyRecords_[i];
    if (!records_[record].dirty) continue;
    records_[record].dirty = false;
    FileRecord(record);
  }
  dirtyRecords_.clear();
  InsertPending();
  UpdateOccupiedReach();
}

void Broadphase::UpdateOccupiedReach() {
  reachStale_ = false;
  occupiedReach_.clear();
  for (const int frame : occupiedFrames_) {
    occupiedReach_.push_back({frames_[frame].origin, frames_[frame].tree.RootBox(), frame});
  }
}

void Broadphase::InsertPending() {
  // A new tile files all its volumes into one frame at once; a tree built over all of them is
  // tighter than one grown a leaf at a time.
  std::stable_sort(pendingInserts_.begin(), pendingInserts_.end(),
                   [](const PendingInsert& a, const PendingInsert& b) { return a.frame < b.frame; });
  for (size_t begin = 0; begin < pendingInserts_.size();) {
    const int frame = pendingInserts_[begin].frame;
    // A frame without leaves is not followed when its node moves; its pose is read afresh here.
    if (frames_[frame].tree.Empty()) ReadPose(frames_[frame], *frames_[frame].node);
    size_t end = begin;
    insertItems_.clear();
    while (end < pendingInserts_.size() && pendingInserts_[end].frame == frame) {
      const int record = pendingInserts_[end].record;
      insertItems_.push_back({LeafBoxFor(*records_[record].volume, frames_[frame]).Expanded(kLeafMargin),
                              static_cast<uint32_t>(record)});
      ++end;
    }
    Frame& f = frames_[frame];
    const bool wasEmpty = f.tree.Empty();
    f.tree.InsertAll(insertItems_, insertLeaves_);
    for (size_t i = 0; i < insertItems_.size(); ++i) {
      Record& r = records_[insertItems_[i].payload];
      r.frame = frame;
      r.leaf = insertLeaves_[i];
    }
    if (wasEmpty) SetOccupied(frame, true);
    begin = end;
  }
  pendingInserts_.clear();
}

void Broadphase::UpdateFramePose(int frame) {
  Frame& f = frames_[frame];
  if (!f.live) return;
  const Node* node = scene_.GetNode(f.nodeId);
  if (node == nullptr) {
    sweepFrames_ = true;
    return;
  }
  const std::array<float, 9> basis = f.basis;
  ReadPose(f, *node);
  if (basis == f.basis) return;
  // Turned or scaled: the leaves no longer follow from the origin alone.
  f.tree.ForEachLeaf([this](uint32_t record) { MarkRecordDirty(static_cast<int>(record)); });
}

void Broadphase::ReadPose(Frame& frame, const Node& node) {
  const Mat4& m = node.LocalToWorld();
  frame.origin = m.GetTranslation();
  frame.basis = BasisOf(m);
}

Aabb Broadphase::LeafBoxFor(const BoxVolume& volume, const Frame& frame) const {
  return Aabb::FromBounds(volume.WorldBounds()).Shifted(-frame.origin);
}

void Broadphase::FileRecord(int record) {
  Record& r = records_[record];
  if (r.volume == nullptr) return;
  const int frame = FrameAbove(&r.volume->GetNode());
  if (r.frame != frame) {
    RemoveLeaf(r);
    pendingInserts_.push_back({record, frame});
    return;
  }
  AabbTree& tree = frames_[frame].tree;
  const Aabb tight = LeafBoxFor(*r.volume, frames_[frame]);
  if (tree.Box(r.leaf).Contains(tight)) return;
  // A leaf that changes makes the tree copy its nodes afresh for queries; a volume that keeps
  // turning would do that on every step.
  const Aabb leaf = r.restless ? Aabb::Union(tight, TurningBoxFor(*r.volume, frames_[frame])) : tight;
  tree.Move(r.leaf, leaf.Expanded(kLeafMargin));
  r.restless = true;
}

Aabb Broadphase::TurningBoxFor(const BoxVolume& volume, const Frame& frame) {
  const OrientedBox box = volume.WorldBox();
  const Vec3 pivot = volume.GetNode().WorldPosition();
  const float reach = (box.center - pivot).Length() + box.halfExtents.Length();
  return Aabb{pivot, pivot}.Expanded(reach).Shifted(-frame.origin);
}

void Broadphase::RemoveLeaf(Record& record) {
  if (record.leaf == AabbTree::kNull) return;
  AabbTree& tree = frames_[record.frame].tree;
  tree.Remove(record.leaf);
  if (tree.Empty()) SetOccupied(record.frame, false);
  reachStale_ = true;
  record.leaf = AabbTree::kNull;
  record.frame = -1;
}

void Broadphase::SweepDeadFrames() {
  sweepFrames_ = false;
  for (int frame = 0; frame < static_cast<int>(frames_.size()); ++frame) {
    Frame& f = frames_[frame];
    if (!f.live || frame == kRootFrame || scene_.GetNode(f.nodeId) != nullptr) continue;
    // Its node is gone, and with it every volume below; whatever is left is refiled.
    f.tree.ForEachLeaf([this](uint32_t record) {
      records_[record].leaf = AabbTree::kNull;
      records_[record].frame = -1;
      MarkRecordDirty(static_cast<int>(record));
    });
    const int parent = f.parent;
    for (const int child : std::vector<int>(f.children)) {
      UnlinkFrame(child);
      LinkFrame(child, parent);
    }
    UnlinkFrame(frame);
    SetOccupied(frame, false);
    if (frameOfNode_[f.nodeId.index] == frame) frameOfNode_[f.nodeId.index] = -1;
    f = Frame{};
    freeFrames_.push_back(frame);
  }
}

}  // namespace gv
