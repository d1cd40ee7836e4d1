#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/graphics/CurvedWorld.h"
#include "core/math/Color.h"
#include "core/math/Mat4.h"

namespace gv {

class Camera;
class Mesh;
class ParticleSystem;
class Projector;
class RenderWorld;

/// Per-instance values uploaded for each drawn mesh (96 bytes).
struct InstanceData {
  std::array<float, 12> model{};       ///< the first three rows of the world matrix, row by row
  Color color;                         ///< material colour
  std::array<float, 4> uvTransform{};  ///< scale u, scale v, offset u, offset v
  std::array<float, 4> surface{};      ///< emission, reflectivity, unlit (0/1), box-mapped texture (0/1)
};

/// What makes two drawers share one instanced draw call.
struct BatchKey {
  enum Flags : uint32_t {
    kTransparent = 1u << 0,
    kDoubleSided = 1u << 1,
    kFlat = 1u << 2,      ///< not bent by the curved world
    kMirrored = 1u << 3,  ///< negative-determinant placement: the winding is reversed
    kSilhouette = 1u << 4,  ///< opaque and shown as a silhouette where hidden (Camera::silhouetteMask)
  };
  uint32_t flags = 0;
  uint64_t meshId = 0;
  int texture = -1;  ///< index into RenderQueue::TextureNames(); -1: none

  auto operator<=>(const BatchKey&) const = default;
};

struct DrawBatch {
  BatchKey key;
  std::shared_ptr<const Mesh> mesh;
  uint32_t firstInstance = 0;  ///< into CameraPlan::instances
  uint32_t instanceCount = 0;
};

/// One projector and the receivers it falls on (batches of CameraPlan::decalBatches).
struct DecalDraw {
  const Projector* projector = nullptr;
  int texture = -1;
  Vec3 origin;  ///< world position of the projector
  uint32_t firstBatch = 0;
  uint32_t batchCount = 0;
};

struct ParticleInstance {
  Vec3 position;  ///< world space, before the bend
  float size = 0.0f;
  Color color;
};

struct ParticleDraw {
  const ParticleSystem* system = nullptr;
  int texture = -1;
  bool additive = false;
  uint32_t firstParticle = 0;  ///< into CameraPlan::particles
  uint32_t particleCount = 0;
};

/// Everything one camera draws this frame, in drawing order, with no GPU work done yet.
struct CameraPlan {
  const Camera* camera = nullptr;
  Mat4 view, projection, viewProjection;
  Vec3 eye;
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque;       ///< front to back, batch by batch
  std::vector<DrawBatch> silhouetted;  ///< opaque batches with kSilhouette, front to back, drawn after `opaque`
  std::vector<DrawBatch> transparent;  ///< back to front
  std::vector<DrawBatch> decalBatches;
  std::vector<DecalDraw> decals;
  std::vector<ParticleInstance> particles;
  std::vector<ParticleDraw> particleDraws;  ///< back to front, particles of each system back to front
  size_t culled = 0;                        ///< drawers skipped by layer or frustum
};

/// Turns the scene into draw plans: gathers the drawn components of a RenderWorld, culls them by
/// the camera's layers and view volume (bent by the curved world), sorts opaque drawers front to
/// back and transparent ones back to front, and merges neighbours of the same mesh and material
/// kind into instanced batches. Keeps its buffers between frames so planning allocates nothing
/// once warm.
class RenderQueue {
 public:
  void Build(const RenderWorld& world, const Camera& camera, float aspect, const CurvedWorld& curve, CameraPlan& out);

  /// Stable small number for a texture name (shared by all cameras and frames).
  int TextureIndex(const std::string& name);
  const std::vector<std::string>& TextureNames() const { return textureNames_; }

 private:
  struct Item {
    BatchKey key;
    float depth = 0.0f;  ///< view distance along the camera's forward axis
    uint32_t instance = 0;
    int layer = 0;
    Bounds worldBounds;
    const std::shared_ptr<const Mesh>* mesh = nullptr;  ///< the drawer's own, alive for the frame
  };
  void Gather(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve, CameraPlan& out);
  void EmitOpaque(CameraPlan& out);
  void EmitTransparent(CameraPlan& out);
  void EmitDecals(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve, CameraPlan& out);
  void EmitParticles(const RenderWorld& world, const Camera& camera, const CurvedWorld& curve, CameraPlan& out);

  struct Group {
    size_t begin, end;
    float nearest;
  };
  struct PendingSystem {
    float depth;
    const ParticleSystem* system;
  };
  std::vector<Item> opaqueItems_;
  std::vector<Item> transparentItems_;
  std::vector<InstanceData> scratch_;
  std::vector<Group> groups_;
  std::vector<const Item*> receivers_;
  std::vector<PendingSystem> systems_;
  std::vector<std::pair<float, ParticleInstance>> sortedParticles_;
  std::unordered_map<std::string, int> textureIndex_;
  std::vector<std::string> textureNames_;
};

}  // namespace gv
