#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/Gl.h"

namespace gv {

class Mesh;

/// GPU copies of meshes, made on first draw and kept while the mesh is alive. Each has a vertex
/// array whose per-vertex attributes (locations 0-3) come from the mesh; the per-instance
/// attributes (4-9) are pointed at the frame's instance buffer for every draw.
class GpuMeshCache {
 public:
  struct Entry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const Mesh> owner;  ///< lets the cache free copies of meshes nobody draws any more
  };

  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  /// The GPU copy of a mesh drawn this frame (uploaded now if new).
  const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
  /// Same, by the id of a mesh already uploaded; nullptr when unknown.
  const Entry* Find(uint64_t meshId) const;
  /// Frees copies whose mesh no longer exists. Cheap; call once per frame.
  void ReleaseUnused();

 private:
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace gv
