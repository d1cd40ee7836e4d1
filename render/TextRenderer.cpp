/*
 * Gathers the glyph quads of all drawn text lines on the CPU and sends them to the GL as one
 * triangle list. Initialise() comes first: it sets up the texture cache and vertex layout that
 * Draw() relies on. Draw() then has AddLine() place each line in pixels and AddGlyphs() append its
 * quads to vertices_, and uploads the font atlas when it has changed.
 */
#include "render/TextRenderer.h"

#include <cstddef>

#include "core/graphics/ScreenText.h"
#include "render/Shaders.h"
#include "render/TextureCache.h"

namespace gv {

namespace {
/// ScreenText sizes are authored for a screen of this height.
constexpr float kReferenceHeight = 1170.0f;
}  // namespace

// The GL ignores the name 0, so this also holds when Initialise() stopped before making the
// buffers.
TextRenderer::~TextRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

bool TextRenderer::Initialise(TextureCache& textures) {
  // The font goes first: without it the program is not built, and Draw() returns at its Valid()
  // check.
  if (!font_.Load() || !program_.Build("text", shaders::kTextVertex, shaders::kTextFragment)) return false;
  textures_ = &textures;
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // Records the buffer bound at this moment in the vertex array, so the buffer has to be bound
  // before this call.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void TextRenderer::AddGlyphs(const TextLayout& layout, float x, float y, const Color& color) {
  for (const GlyphQuad& q : layout.quads) {
    // v is crossed: the bottom edge y0 takes v1, because the atlas is uploaded with its top row
    // first.
    const Vertex a{x + q.x0, y + q.y0, q.u0, q.v1, color}, b{x + q.x1, y + q.y0, q.u1, q.v1, color},
        c{x + q.x1, y + q.y1, q.u1, q.v0, color}, d{x + q.x0, y + q.y1, q.u0, q.v0, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

void TextRenderer::AddLine(const ScreenText& text, int width, int height) {
  // At a height of 585 the scale is 0.5, so a fontSize of 40 becomes 20 pixels. Offsets shrink
  // alike, while the anchor is a fraction of the screen and needs no scaling.
  const float scale = static_cast<float>(height) / kReferenceHeight;
  const float size = text.fontSize * scale;
  const TextLayout layout = font_.Layout(text.text, size);
  float x = text.anchor.x * width + text.offset.x * scale;
  const float y = text.anchor.y * height + text.offset.y * scale - size * 0.35f;  // anchor at mid-height
  if (text.alignment == TextAlignment::Center) x -= layout.width * 0.5f;
  if (text.alignment == TextAlignment::Right) x -= layout.width;
  // The shadow is added before the text because, without a depth test, later triangles cover
  // earlier ones.
  if (text.shadowColor.a > 0.0f) AddGlyphs(layout, x + size * 0.05f, y - size * 0.06f, text.shadowColor);
  AddGlyphs(layout, x, y, text.color);
}

int TextRenderer::Draw(const std::vector<ScreenText*>& texts, int width, int height) {
  if (!program_.Valid()) return 0;
  // Glyphs are rendered as lines ask for them; when that moved glyphs of lines already added,
  // the lines are laid out once more against the atlas as it now stands.
  for (int pass = 0; pass < 2; ++pass) {
    const uint64_t epoch = font_.PlacementEpoch();
    vertices_.clear();
    for (const ScreenText* text : texts) {
      if (text->IsDrawn()) AddLine(*text, width, height);
    }
    // An unchanged epoch means no glyph moved during this pass, so the quads match the atlas.
    if (epoch == font_.PlacementEpoch()) break;
  }
  if (vertices_.empty()) return 0;
  // Checked after the layout, which may itself have added glyphs to the atlas.
  if (font_.Generation() != uploadedGeneration_) {
    atlas_ = textures_->Put("font:ui", font_.Atlas(), false);
    uploadedGeneration_ = font_.Generation();
  }
  program_.Use();
  glUniform2f(program_.Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace gv
