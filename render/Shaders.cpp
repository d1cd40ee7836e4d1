/*
 * Holds the GLSL text of the renderer's programs as string constants. Macros carry the shared
 * pieces (the version header, the bend, the sky gradient and the fog share), and the compiler
 * joins adjacent literals, so each source is one string. A vertex and a fragment source fit
 * together only while their out and in variables agree in name and type. The mesh vertex stage
 * feeds the inputs that both the mesh and the decal fragment stage declare, so a change to its
 * outputs touches all three.
 */
#include "render/Shaders.h"

namespace gv::shaders {

// GLSL ES wants #version before anything else, so this macro starts each source below. Fragment
// shaders have no default precision for floats, hence the second line.
#define GV_GLSL_HEADER "#version 300 es\nprecision highp float;\n"

#define GV_GLSL_BEND                                                      \
  "uniform vec3 uCurve;\n" /* curveX, curveY, offsetZ */                  \
  "vec3 Bend(vec3 w) {\n"                                                 \
  "  float d = max(w.z - uCurve.z, 0.0);\n"                               \
  "  return vec3(w.x + uCurve.x * d * d, w.y + uCurve.y * d * d, w.z);\n" \
  "}\n"

#define GV_GLSL_SKY                                                                    \
  "vec3 SkyColor(vec3 d, vec3 zenith, vec3 horizon, vec3 ground, float sharpness) {\n" \
  "  float y = clamp(d.y, -1.0, 1.0);\n"                                               \
  "  if (y >= 0.0) return mix(horizon, zenith, pow(y, 1.0 / sharpness));\n"            \
  "  return mix(horizon, ground, pow(-y, 1.0 / sharpness));\n"                         \
  "}\n"

// With start 20 and end 100, a surface at distance 60 keeps 0.5 of its colour. An end that is not
// beyond the start would make the divisor zero or negative, so that case becomes a hard edge at
// the start.
#define GV_GLSL_FOG                                                      \
  "uniform vec4 uFog;\n" /* start, end, on (0/1), unused */              \
  "uniform vec3 uFogColor;\n"                                            \
  "float FogKeep(float dist) {\n" /* share of the surface colour kept */ \
  "  if (uFog.z < 0.5) return 1.0;\n"                                    \
  "  if (uFog.y <= uFog.x) return dist < uFog.x ? 1.0 : 0.0;\n"          \
  "  return clamp((uFog.y - dist) / (uFog.y - uFog.x), 0.0, 1.0);\n"     \
  "}\n"

// Each instance brings the first three rows of its model matrix; transpose() turns them into the
// columns GLSL works with. A mirroring transform has a negative determinant, which would turn the
// normals the wrong way, so the sign is put back. The bend follows the model matrix because it
// depends on world z. Under box mapping a unit block scaled by 4 along x gets a u range of 4 on
// its z faces, before iUv scales (xy) and shifts (zw) it.
const char* const kMeshVertex = GV_GLSL_HEADER GV_GLSL_BEND R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 iSurface;
uniform mat4 uViewProjection;
uniform float uBend;
out vec3 vWorld;
out vec3 vFlatWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vSurface;
void main() {
  mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  vec3 world = (model * vec4(aPosition, 1.0)).xyz;
  mat3 m = mat3(model);
  // Cofactor matrix: the inverse transpose up to the determinant, right for any scale.
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cross(m[1], m[2]));
  vNormal = cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0);
  vec3 bent = uBend > 0.5 ? Bend(world) : world;
  vWorld = bent;
  vFlatWorld = world;
  vec2 uv = aUv;
  if (iSurface.w > 0.5) {
    // Box mapping: the face's plane in scaled local units, so stretching a block keeps its texture's size.
    vec3 p = aPosition * vec3(length(m[0]), length(m[1]), length(m[2]));
    vec3 a = abs(aNormal);
    uv = a.x >= a.y && a.x >= a.z ? p.zy : (a.y >= a.z ? p.xz : p.xy);
  }
  vUv = uv * iUv.xy + iUv.zw;
  vColor = aColor * iColor;
  vSurface = iSurface.xyz;
  gl_Position = uViewProjection * vec4(bent, 1.0);
}
)";

// vSurface steers the lighting: z above 0.5 shows the plain albedo, y is the strength of the
// reflection and x that of the emission. uLightDirection points the way the light travels, hence
// the minus. Normals of back faces are turned over so both sides of a sheet are lit. The
// reflection factor is 0.35 seen head on and rises to 1 edge on. Emission is mixed in after
// shading and shine so that it overrides them; fog comes last and leaves alpha alone.
const char* const kMeshFragment = GV_GLSL_HEADER GV_GLSL_SKY GV_GLSL_FOG R"(
in vec3 vWorld;
in vec3 vFlatWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vSurface;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uAmbientFromSky;
uniform vec3 uAmbientColor;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uSkySharpness;
uniform vec3 uReflZenith;
uniform vec3 uReflHorizon;
uniform vec3 uReflGround;
uniform float uReflSharpness;
uniform float uReflIntensity;
uniform vec4 uSilhouette; // alpha 0: drawn as lit; otherwise this flat colour
out vec4 outColor;
void main() {
  if (uSilhouette.a > 0.0) {
    outColor = uSilhouette;
    return;
  }
  vec4 albedo = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 color;
  if (vSurface.z > 0.5) {
    color = albedo.rgb;
  } else {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Light scattered by the sky reaches surfaces softer than the sky looks: half its saturation.
    vec3 skyLight = SkyColor(n, uSkyZenith, uSkyHorizon, uSkyGround, uSkySharpness);
    skyLight = mix(skyLight, vec3(dot(skyLight, vec3(0.2126, 0.7152, 0.0722))), 0.5);
    vec3 ambient = uAmbientFromSky == 1 ? skyLight * uAmbientColor : uAmbientColor;
    color = albedo.rgb * (ambient + uLightColor * diffuse);
    vec3 view = normalize(vWorld - uEye);
    float facing = 1.0 - max(dot(-view, n), 0.0);
    float shine = clamp(vSurface.y * uReflIntensity * (0.35 + 0.65 * facing * facing), 0.0, 1.0);
    vec3 mirrored = SkyColor(reflect(view, n), uReflZenith, uReflHorizon, uReflGround, uReflSharpness);
    color = mix(color, mirrored * (0.4 + 0.6 * albedo.rgb), shine);
    // Emission: the colour holds its full brightness and glows a little beyond it.
    color = mix(color, albedo.rgb * 1.15, vSurface.x);
  }
  float keep = FogKeep(length(vWorld - uEye));
  outColor = vec4(mix(uFogColor, color, keep), albedo.a);
}
)";

// The square is measured on the unbent position, so the bend does not distort the decal, while fog
// uses the distance to the bent one. With the origin at x = 10 and a half side of 2, a point at x
// = 11 gets u = 0.75. Surfaces with n.y below 0.2 receive nothing, which keeps the decal off
// walls. The last 40% of the depth range fades out: with clips at 0 and 10, from 6 to 10.
const char* const kDecalFragment = GV_GLSL_HEADER GV_GLSL_FOG R"(
in vec3 vWorld;
in vec3 vFlatWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vSurface;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uOrigin;     // projector position, world
uniform vec3 uExtent;     // size (half side), nearClip, farClip
uniform vec4 uDecalColor;
out vec4 outColor;
void main() {
  // Projected straight down: u along x, v along z, both 0 ... 1 across the square.
  vec2 uv = (vFlatWorld.xz - uOrigin.xz) / (2.0 * uExtent.x) + 0.5;
  float below = uOrigin.y - vFlatWorld.y;
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 || below < uExtent.y || below > uExtent.z) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float upward = smoothstep(0.2, 0.6, n.y);
  float reach = 1.0 - smoothstep(mix(uExtent.y, uExtent.z, 0.6), uExtent.z, below);
  vec4 c = texture(uTexture, uv) * uDecalColor;
  c.a *= upward * reach * FogKeep(length(vWorld - uEye));
  if (c.a <= 0.002) discard;
  outColor = c;
}
)";

// gl_VertexID picks the corners, so no vertex buffer is needed; the 3.0 makes one triangle cover
// the whole viewport. Unprojecting depth -1 and 1 gives two points on the ray through a corner,
// and their difference is the view direction. z = w puts the sky on the far plane.
const char* const kSkyVertex = GV_GLSL_HEADER R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = kCorners[gl_VertexID];
  vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The margin of 0.0015 on both sides of uSunCos softens the rim of the disc. The 64th power keeps
// the halo tight: it adds 0.35 at the centre and only about 0.013 where toward is 0.95.
const char* const kSkyFragment = GV_GLSL_HEADER GV_GLSL_SKY R"(
in vec3 vDirection;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uSkySharpness;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform float uSunCos;       // cosine of the sun's angular radius; above 1: no sun
uniform vec4 uFogBlend;      // fog colour (rgb) and 1 when fog is on
out vec4 outColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 color = SkyColor(d, uSkyZenith, uSkyHorizon, uSkyGround, uSkySharpness);
  float toward = dot(d, uSunDirection);
  if (uSunCos <= 1.0) {
    float disc = smoothstep(uSunCos - 0.0015, uSunCos + 0.0015, toward);
    float halo = pow(max(toward, 0.0), 64.0) * 0.35;
    color = mix(color, uSunColor, clamp(disc + halo, 0.0, 1.0));
  }
  // The fogged course fades into the sky: the band at and below the horizon is the fog itself.
  if (uFogBlend.w > 0.5) color = mix(uFogBlend.rgb, color, smoothstep(-0.02, 0.22, d.y));
  outColor = vec4(color, 1.0);
}
)";

// Only the centre is bent; the corners are then spread along the camera's axes, so the square
// faces the camera undistorted. Corners run to 0.5, so w is the full side: a size of 2 reaches 1
// unit each way.
const char* const kParticleVertex = GV_GLSL_HEADER GV_GLSL_BEND R"(
layout(location = 0) in vec2 aCorner;     // -0.5 ... 0.5
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 centre = Bend(iPositionSize.xyz);
  vec3 world = centre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
  vWorld = world;
  vUv = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog thins the alpha instead of mixing in the fog colour, so a distant particle vanishes rather
// than turning into a fog-coloured patch.
const char* const kParticleFragment = GV_GLSL_HEADER GV_GLSL_FOG R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uEye;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  c.a *= FogKeep(length(vWorld - uEye));
  if (c.a <= 0.002) discard;
  outColor = c;
}
)";

// Maps pixels to clip space: x = 480 on a screen 1920 wide gives 480 / 1920 * 2 - 1 = -0.5.
const char* const kTextVertex = GV_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin lower left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only the alpha of the atlas is read, as glyph coverage; the colour comes from the vertex, so a
// text and its shadow can share one atlas.
const char* const kTextFragment = GV_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).a);
}
)";

// The 3D picture drawn at a lower resolution, stretched over the whole screen with bilinear
// filtering: one triangle that covers the viewport.
const char* const kComposeVertex = GV_GLSL_HEADER R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vUv;
void main() {
  vec2 corner = kCorners[gl_VertexID];
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Alpha is set to 1 because blending in the scene may have left other values in the picture's own
// alpha.
const char* const kComposeFragment = GV_GLSL_HEADER R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  outColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

#undef GV_GLSL_HEADER
#undef GV_GLSL_BEND
#undef GV_GLSL_SKY
#undef GV_GLSL_FOG

}  // namespace gv::shaders
