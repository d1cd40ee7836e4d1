#include "core/graphics/Mesh.h"

#include <atomic>

#include "core/log/DevLog.h"

namespace gv {

namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : id_(gNextMeshId.fetch_add(1)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // A triangle list that refers past its vertices would read garbage on the GPU: keep whole
  // triangles whose corners all exist.
  std::vector<uint32_t> valid;
  valid.reserve(indices_.size());
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const size_t n = vertices_.size();
    if (indices_[i] < n && indices_[i + 1] < n && indices_[i + 2] < n) {
      valid.insert(valid.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    }
  }
  if (valid.size() != indices_.size()) {
    DevLog::Error("mesh", "dropped " + std::to_string(indices_.size() / 3 - valid.size() / 3) +
                              " triangles with missing corners");
    indices_ = std::move(valid);
  }
  if (vertices_.empty()) return;
  Vec3 lo = vertices_.front().position;
  Vec3 hi = lo;
  for (const MeshVertex& v : vertices_) {
    lo = Min(lo, v.position);
    hi = Max(hi, v.position);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace gv
