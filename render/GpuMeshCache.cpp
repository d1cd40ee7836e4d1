/*
 * Uploads a mesh once, keyed by its id, and hands out the GL names needed to draw it. Get fills
 * the map, Find only reads it, and ReleaseUnused drops entries whose mesh has died, seen through a
 * weak pointer that does not keep the mesh alive. The destructor and ReleaseUnused delete GL
 * objects, so the GL context must be current for them.
 */
#include "render/GpuMeshCache.h"

#include <cstddef>
#include <iterator>

#include "core/graphics/Mesh.h"

namespace gv {

namespace {
void Free(GpuMeshCache::Entry& e) {
  glDeleteVertexArrays(1, &e.vertexArray);
  glDeleteBuffers(1, &e.vertexBuffer);
  glDeleteBuffers(1, &e.indexBuffer);
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : entries_) Free(entry);
}

// The mesh must not be null. The returned reference outlasts the adding of other meshes, because
// unordered_map does not move its elements, but ends when ReleaseUnused erases the entry.
const GpuMeshCache::Entry& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh->Id());
  if (it != entries_.end()) return it->second;

  Entry e;
  e.owner = mesh;
  e.indexCount = static_cast<GLsizei>(mesh->Indices().size());
  glGenVertexArrays(1, &e.vertexArray);
  glBindVertexArray(e.vertexArray);
  glGenBuffers(1, &e.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(MeshVertex)),
               mesh->Vertices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the call, so the vertex
  // buffer is bound first.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // Divisor 1 moves these attributes on once per instance instead of once per vertex.
  for (GLuint location = 4; location <= 9; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glGenBuffers(1, &e.indexBuffer);
  // The index buffer binding is stored in the bound vertex array, so this has to happen before the
  // array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
               mesh->Indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return entries_.emplace(mesh->Id(), e).first->second;
}

const GpuMeshCache::Entry* GpuMeshCache::Find(uint64_t meshId) const {
  auto it = entries_.find(meshId);
  return it == entries_.end() ? nullptr : &it->second;
}

void GpuMeshCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gv
