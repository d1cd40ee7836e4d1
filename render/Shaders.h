#pragma once

namespace gv::shaders {

// GLSL ES 3.00 sources (WebGL2 runs them unchanged). Attribute locations are fixed here and used
// by the vertex array set-up in GpuMeshCache and the renderer.
//
// Every world-space vertex of a curved material goes through Bend(): the same sum the headless
// CurvedWorld computes, so culling and drawing agree.

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDecalFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
extern const char* const kComposeVertex;
extern const char* const kComposeFragment;

}  // namespace gv::shaders
