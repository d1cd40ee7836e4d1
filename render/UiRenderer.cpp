/*
 * Draws the interface canvases over the bound framebuffer in the order the world gives. For each
 * canvas DrawCanvas() builds a list of vertices and batches, uploads the vertices in one go and
 * walks the batches in order, since later ones cover earlier ones. A batch is a run of triangles,
 * a picture made at run time or a model view. The last two are drawn by other code that changes
 * the GL state, so BindState() runs again after them.
 */
#include "render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "core/log/DevLog.h"
#include "core/math/Trig.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiModelView.h"
#include "core/ui/UiWorld.h"
#include "render/TextureCache.h"

namespace gv {

namespace {

// Putting the depth into w lets the GPU's own divide do the perspective: a point shrinks toward
// the centre by 1 + z / distance, so z equal to the distance halves it. The floor of 0.05 keeps w
// positive for points at or behind the camera.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;  // layout units of the surface
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform vec2 uHalfSize;       // half the surface, layout units
uniform float uInvDistance;   // 1 / the perspective camera's distance; 0: orthographic
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = int(aFill + 0.5);
  // The perspective camera looks at the surface's centre from in front; depth 0 keeps its size.
  float w = max(1.0 + aPosition.z * uInvDistance, 0.05);
  gl_Position = vec4((aPosition.xy - uHalfSize) / uHalfSize, 0.0, w);
}
)";

// The fill kind travels with each vertex, so sprites (0), glyphs (1) and plain colour (other
// values) can share one draw call. It is flat because a blend of two kinds would have no meaning.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 outColor;
void main() {
  if (vFill == 0) {
    outColor = vColor * texture(uSprites, vUv);
  } else if (vFill == 1) {
    outColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).a);
  } else {
    outColor = vColor;
  }
}
)";

// 40 bytes are ten floats: position 3, uv 2, colour 4, fill 1. A change to UiVertex has to be
// matched by the attribute pointers in Initialise() and the inputs of kUiVertex.
static_assert(sizeof(UiVertex) == 40, "the vertex layout is shared with the shader");

}  // namespace

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

bool UiRenderer::Initialise(TextureCache& textures, TextureCache::PathResolver resolve) {
  if (!program_.Build("interface", kUiVertex, kUiFragment)) return false;
  // Only the main program is essential. The rest of the interface draws without these two helpers,
  // so their failure is logged and passed over.
  if (!modelPictures_.Initialise()) DevLog::Error("interface", "no model view pictures; thumbnails are drawn live");
  if (!pictures_.Initialise()) DevLog::Error("interface", "no program for pictures made at run time; they are not drawn");
  textures_ = &textures;
  resolve_ = std::move(resolve);
  // The result is not checked here; BuildList() asks IsLoaded() before it uploads the atlas.
  font_.Load();
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, fill)));
  glBindVertexArray(0);
  return true;
}

void UiRenderer::UseSpritesFor(int width, int height) {
  // The larger number wins: a screen scale of 1 with lowestSheetScale_ at 2 gives 2.
  const int scale = std::max(SpriteAtlas::ScaleForScreen(width, height), lowestSheetScale_);
  if (scale == spriteScale_) return;
  // Noted before the load, so a sheet that fails is not tried and logged again every frame, only
  // when the scale changes.
  spriteScale_ = scale;
  const std::string index = SpriteAtlas::IndexPathForScale("ui/sprites.json", scale);
  if (sprites_.Load(resolve_(index))) {
    spriteTexture_ = textures_->Put("ui:sprites", sprites_.Atlas(), false);
  } else {
    DevLog::Warning("interface atlas " + index, "not loaded; pictures draw their plain colours");
  }
}

void UiRenderer::BuildList(const UiCanvas& canvas) {
  // Laying out text can move glyphs within the atlas, which leaves quads built earlier in the pass
  // pointing at the wrong place. The list is then built a second time; an unchanged epoch ends the
  // loop after the first.
  for (int pass = 0; pass < 2; ++pass) {
    const uint64_t epoch = font_.PlacementEpoch();
    list_.Build(canvas, &sprites_, &font_);
    if (epoch == font_.PlacementEpoch()) break;
  }
  if (font_.IsLoaded() && font_.Generation() != uploadedFontGeneration_) {
    fontTexture_ = textures_->Put("font:interface", font_.Atlas(), false);
    uploadedFontGeneration_ = font_.Generation();
  }
}

int UiRenderer::Draw(const UiWorld& world, int width, int height, const ModelDrawer& drawModel) {
  if (!program_.Valid()) return 0;
  UseSpritesFor(width, height);
  int calls = 0;
  for (const UiCanvas* canvas : world.CanvasesInDrawOrder()) calls += DrawCanvas(*canvas, width, height, drawModel);
  modelPictures_.EndFrame();
  // Once per Draw() and after all canvases, so a picture shown by any of them counts as shown in
  // this frame.
  pictures_.EndFrame();
  // The last batch may have left the scissor on, which would cut later drawing and clears as well.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

void UiRenderer::BindState(const UiCanvas& canvas, int width, int height) {
  program_.Use();
  const float scale = canvas.ScaleFactor();
  // Pixels become layout units: 1920 x 1080 at a scale of 2 gives half sizes of 480 and 270.
  const float halfWidth = static_cast<float>(width) / scale * 0.5f, halfHeight = static_cast<float>(height) / scale * 0.5f;
  glUniform2f(program_.Uniform("uHalfSize"), halfWidth, halfHeight);
  const float halfAngle = std::clamp(canvas.fieldOfView, 1.0f, 179.0f) * 0.5f * trig::kDegToRad;
  // The distance from which the surface's height just fills the field of view: a half height of
  // 270 at 90 degrees gives 270 / tan 45 = 270. The clamp above keeps the tangent finite and above
  // zero.
  const float distance = halfHeight / trig::Tanf(halfAngle);
  glUniform1f(program_.Uniform("uInvDistance"), canvas.perspective ? 1.0f / distance : 0.0f);
  glUniform1i(program_.Uniform("uSprites"), 0);
  glUniform1i(program_.Uniform("uFont"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // Unit 0 comes last so that it stays active: UiPictureTextures binds its texture to whichever
  // unit is active when it uploads.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

int UiRenderer::DrawModelView(const UiBatch& batch, PixelBox rect, PixelBox visible, const ModelDrawer& drawModel) {
  if (batch.modelView != nullptr && batch.modelView->cached) {
    // An empty result sends the view on to the live drawing below. A count of 0 is still an
    // answer, so the view is not drawn again.
    if (const std::optional<int> calls = modelPictures_.Show(*batch.modelView, *batch.modelCamera, rect, visible, drawModel)) {
      return *calls;
    }
  }
  // Drawn live over its whole rectangle, so a view half inside a mask keeps its shape.
  glEnable(GL_SCISSOR_TEST);
  glScissor(visible.x, visible.y, visible.width, visible.height);
  return drawModel(*batch.modelCamera, rect.x, rect.y, rect.width, rect.height);
}

int UiRenderer::DrawCanvas(const UiCanvas& canvas, int width, int height, const ModelDrawer& drawModel) {
  BuildList(canvas);
  if (list_.Batches().empty()) return 0;
  BindState(canvas, width, height);
  const auto& vertices = list_.Vertices();
  // The batches are ranges of this one buffer, so a single upload serves the whole canvas.
  // BindState() must have bound vertexBuffer_ before.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  const float scale = canvas.ScaleFactor();
  auto toPixels = [scale](const UiClip& clip) {
    // Rounds outwards so that partly covered pixels are kept: 10.2 to 20.6 at a scale of 1.5 is
    // 15.3 to 30.9, which gives x0 = 15, x1 = 31 and a width of 16. An inverted clip ends up with
    // size 0, as the GL rejects negative sizes.
    const auto x0 = static_cast<GLint>(std::floor(clip.min.x * scale)), y0 = static_cast<GLint>(std::floor(clip.min.y * scale));
    const auto x1 = static_cast<GLint>(std::ceil(clip.max.x * scale)), y1 = static_cast<GLint>(std::ceil(clip.max.y * scale));
    return PixelBox{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  };
  int calls = 0;
  for (const UiBatch& batch : list_.Batches()) {
    if (batch.picture != nullptr) {
      calls += pictures_.Show(*batch.picture, toPixels(batch.modelRect), toPixels(batch.modelArea));
      // Show() leaves its own program, viewport and scissor behind; without this the next
      // triangles would be drawn with them.
      BindState(canvas, width, height);
      continue;
    }
    if (batch.modelCamera != nullptr) {
      const PixelBox area = toPixels(batch.modelArea);
      // A view that is wholly cut away, or has no drawer, changes no GL state, so nothing needs
      // binding again.
      if (drawModel && area.width > 0 && area.height > 0) {
        calls += DrawModelView(batch, toPixels(batch.modelRect), area, drawModel);
        BindState(canvas, width, height);
      }
      continue;
    }
    // Set for each batch of triangles, because the one before may have left another clip in force.
    if (batch.clip.IsEverything()) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      const PixelBox clip = toPixels(batch.clip);
      glEnable(GL_SCISSOR_TEST);
      glScissor(clip.x, clip.y, clip.width, clip.height);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
    ++calls;
  }
  // BindState() turned depth writes off; left that way, a later clear of the depth buffer would
  // have no effect.
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

}  // namespace gv
