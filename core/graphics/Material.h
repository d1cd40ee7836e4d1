#pragma once

#include <string>

#include "core/math/Color.h"
#include "core/math/Vec2.h"

namespace gv {

/// How a mesh drawer looks. A plain value: every MeshRenderer owns its own copy, so changing one
/// drawer's colour or texture offset (colour fades, scrolling textures) never touches another.
struct Material {
  Color color;          ///< multiplies the texture and the mesh's vertex colours; alpha is used when transparent
  std::string texture;  ///< image under data/textures (name without ".png") or a built-in pattern; empty: plain colour
  Vec2 textureOffset{0.0f, 0.0f};  ///< added to the mesh's uv after scaling, in texture repeats; wraps
  Vec2 textureScale{1.0f, 1.0f};   ///< uv multiplier (2 repeats the texture twice)
  float emission = 0.0f;           ///< 0 ... 1: share of the colour that glows by itself, whatever the light (pickups)
  float reflectivity =
      0.0f;            ///< 0 ... 1: share of the sky mirrored on the surface, times the scene's reflection intensity
  bool unlit = false;  ///< drawn exactly in its colour: no light, no reflection (fog still applies)
  bool transparent = false;  ///< alpha-blended, drawn after opaque objects from back to front, writes no depth
  bool doubleSided = false;  ///< both faces drawn (thin signs, flags)
  bool curved = true;        ///< bent by the curved-world globals like the course; off for things fixed to the camera
  /// Texture coordinates taken from the vertex position times the node's scale, projected along each face's main
  /// axis (x faces: z, y; y faces: x, z; z faces: x, y), instead of the mesh's own: a texture keeps its size in
  /// world units however a block is stretched (a floor scaled along the course, a barrier widened by difficulty).
  bool boxMapped = false;

  bool operator==(const Material&) const = default;
};

}  // namespace gv
