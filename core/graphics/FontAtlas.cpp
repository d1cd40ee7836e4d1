/*
 * Turns text into textured quads, rendering glyphs with stb_truetype into a shared atlas as they
 * are first needed. Layout decodes the text and asks GlyphFor for each character; a cache miss
 * goes through Lookup to choose a face and Place to draw into the atlas, with Grow and Clear
 * making room. Growing or clearing changes the epoch, which tells Layout that quads it has already
 * built are stale. The const methods write this cache without a lock, so calls on one atlas must
 * not overlap.
 */
#include "core/graphics/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>

#include "core/log/DevLog.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gv {

namespace {
/// Empty pixels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
/// Larger text is drawn from glyphs of this size, scaled up.
constexpr float kLargestBucket = 256.0f;
/// Glyphs kept at most (also counting those with nothing to draw, such as spaces).
constexpr size_t kMaxGlyphs = 8192;
/// Kerning pairs remembered at most.
constexpr size_t kMaxKerningPairs = 16384;
constexpr uint32_t kReplacement = 0xFFFD;

// Bucket in the high 32 bits, code point in the low 32, so one character at two sizes has two
// cache entries.
uint64_t KeyOf(uint32_t code, int bucket) { return (static_cast<uint64_t>(bucket) << 32) | code; }
}  // namespace

// One font file and its parsed tables. `info` keeps pointers into the bytes of `file`, so the two
// must live together and `file` must not change after stbtt_InitFont.
struct FontAtlas::Face {
  std::string path;
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
};

// maxSide is raised to at least initialSide, so the starting atlas is never larger than the limit
// Grow checks.
FontAtlas::FontAtlas(FontCacheSettings settings) : settings_(settings) {
  settings_.initialSide = std::max(settings_.initialSide, 64);
  settings_.maxSide = std::max(settings_.maxSide, settings_.initialSide);
}

// Defaulted here because destroying or moving the faces needs the complete Face type, which the
// header only declares.
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

bool FontAtlas::Load(const std::string& path) { return Load(std::vector<std::string>{path}); }

// The old faces go first, so a failed load leaves the font unloaded rather than on its previous
// faces. Kerning goes with them because its keys hold face indices, which would otherwise refer to
// different fonts.
bool FontAtlas::Load(const std::vector<std::string>& paths) {
  faces_.clear();
  kerning_.clear();
  Clear();
  for (const std::string& path : paths) {
    auto face = std::make_unique<Face>();
    face->path = path;
    std::ifstream in(path, std::ios::binary);
    face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty buffer, which is also what an unopened file leaves, gets -1 here so that
    // stb_truetype is not asked to read it.
    const int offset = face->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->file.data(), offset) == 0) {
      if (faces_.empty()) {
        DevLog::Error(path, "font not found or not a TrueType file; text will not be drawn");
        return false;
      }
      DevLog::Error(path, "font not found or not a TrueType file; its characters will show as replacements");
      continue;
    }
    faces_.push_back(std::move(face));
  }
  if (faces_.empty()) {
    DevLog::Error("FontAtlas", "no font files given; text will not be drawn");
    return false;
  }
  // Clear keeps the current side, so a reload returns the atlas to its initial size here. Pixels
  // are white with zero alpha; Place writes only the alpha, so filtering at glyph edges does not
  // darken them.
  atlas_ = Image(settings_.initialSide, settings_.initialSide, Color{1, 1, 1, 0});
  ++generation_;
  return true;
}

int FontAtlas::BucketFor(float pixelSize) {
  return static_cast<int>(std::lround(std::clamp(pixelSize, 4.0f, kLargestBucket)));
}

// Glyph index 0 is the font's "missing" glyph, so only a positive index counts as coverage.
bool FontAtlas::Covers(uint32_t code) const {
  return std::any_of(faces_.begin(), faces_.end(), [code](const std::unique_ptr<Face>& face) {
    return stbtt_FindGlyphIndex(&face->info, static_cast<int>(code)) > 0;
  });
}

// Each candidate is tried in all faces before the next candidate, so a later face that has the
// real character wins over the first face's replacement glyph. Control characters start at the
// replacement.
std::pair<int, int> FontAtlas::Lookup(uint32_t code) const {
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
  for (const uint32_t wanted : {control ? kReplacement : code, kReplacement, static_cast<uint32_t>('?')}) {
    for (size_t i = 0; i < faces_.size(); ++i) {
      const int index = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(wanted));
      if (index > 0) return {static_cast<int>(i), index};
    }
  }
  return {0, 0};  // the first face's "missing" box
}

// Empties the cache but keeps the atlas side. References returned by GlyphFor die here; kerning
// stays, since it does not depend on where glyphs lie.
void FontAtlas::Clear() const {
  if (!atlas_.Empty()) atlas_ = Image(atlas_.Width(), atlas_.Height(), Color{1, 1, 1, 0});
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  ++epoch_;
}

// Doubles the side and copies the old rows into the top left corner. Glyph pixel positions and the
// open shelf stay valid, but u and v are divided by the side: x = 100 goes from 0.195 at 512 to
// 0.098 at 1024, hence the new epoch.
bool FontAtlas::Grow() const {
  const int side = atlas_.Width();
  if (side * 2 > settings_.maxSide) return false;
  Image larger(side * 2, side * 2, Color{1, 1, 1, 0});
  const auto& from = atlas_.Pixels();
  auto& to = larger.Pixels();
  const size_t rowBytes = static_cast<size_t>(side) * 4;
  for (int y = 0; y < side; ++y) {
    std::memcpy(&to[static_cast<size_t>(y) * rowBytes * 2], &from[static_cast<size_t>(y) * rowBytes], rowBytes);
  }
  atlas_ = std::move(larger);
  ++generation_;
  ++epoch_;
  return true;
}

// Fills the atlas in shelves, left to right and then downward, each as tall as its tallest glyph.
// Needs glyph.face and glyph.index set, and returns false when no room is left below.
bool FontAtlas::Place(Glyph& glyph, int bucket) const {
  const stbtt_fontinfo& info = faces_[static_cast<size_t>(glyph.face)]->info;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(bucket));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph.index, scale, scale, &x0, &y0, &x1, &y1);
  glyph.xoff = static_cast<float>(x0);
  glyph.yoff = static_cast<float>(y0);
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  // A glyph without pixels, such as a space, succeeds without taking atlas room; its advance still
  // moves the pen.
  if (glyph.width <= 0 || glyph.height <= 0) {
    glyph.width = glyph.height = 0;
    return true;
  }
  const int side = atlas_.Width();
  if (shelfX_ + glyph.width + 2 * kPadding > side) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + glyph.height + 2 * kPadding > side) return false;
  glyph.x = shelfX_ + kPadding;
  glyph.y = shelfY_ + kPadding;
  // Neighbours share one padding column: a first glyph 10 wide covers columns 1 to 10, shelfX_
  // becomes 11 and the next glyph starts at 12.
  shelfX_ += glyph.width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, glyph.height + kPadding);

  std::vector<unsigned char> coverage(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
  stbtt_MakeGlyphBitmap(&info, coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale, glyph.index);
  auto& pixels = atlas_.Pixels();
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const size_t at = (static_cast<size_t>(glyph.y + y) * static_cast<size_t>(side) + static_cast<size_t>(glyph.x + x));
      pixels[at * 4 + 3] = coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + static_cast<size_t>(x)];
    }
  }
  ++generation_;
  return true;
}

// The reference holds only until a later call clears the cache. Faces must be loaded, because
// Lookup falls back to face 0.
const FontAtlas::Glyph& FontAtlas::GlyphFor(uint32_t code, int bucket) const {
  const uint64_t key = KeyOf(code, bucket);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMaxGlyphs) Clear();

  Glyph glyph;
  std::tie(glyph.face, glyph.index) = Lookup(code);
  const stbtt_fontinfo& info = faces_[static_cast<size_t>(glyph.face)]->info;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&info, static_cast<float>(bucket));
  // 1. Into the free space; 2. into a larger atlas; 3. into an emptied one.
  if (!Place(glyph, bucket) && !(Grow() && Place(glyph, bucket))) {
    Clear();
    // A glyph too large even for the emptied atlas is cached as blank, so it keeps its advance and
    // is not tried again until the cache is cleared.
    if (!Place(glyph, bucket)) glyph.width = glyph.height = 0;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

// Faces have separate kerning tables, so a pair across two faces gets none. The cached value is in
// font units and is scaled to the bucket on return, so one entry serves all sizes.
float FontAtlas::Kerning(const Glyph& left, const Glyph& right, int bucket) const {
  if (left.face != right.face) return 0.0f;
  const stbtt_fontinfo& info = faces_[static_cast<size_t>(left.face)]->info;
  // Looking a pair up in the font's tables costs more than the rest of laying out its glyphs, and
  // the same pairs come back every frame; font units do not depend on the size.
  const uint64_t key = (static_cast<uint64_t>(left.face) << 48) | (static_cast<uint64_t>(left.index) << 24) |
                       static_cast<uint64_t>(right.index);
  auto found = kerning_.find(key);
  if (found == kerning_.end()) {
    if (kerning_.size() >= kMaxKerningPairs) kerning_.clear();
    found = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(&info, left.index, right.index)).first;
  }
  return static_cast<float>(found->second) * stbtt_ScaleForPixelHeight(&info, static_cast<float>(bucket));
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the next
    // byte's six bits make it 0xE9.
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : kReplacement);
    // After a malformed sequence only one byte is skipped, so a valid character starting right
    // behind it is still read.
    i += valid ? length : 1;
  }
  return out;
}

TextLayout FontAtlas::Layout(std::string_view utf8, float pixelSize) const {
  TextLayout layout;
  // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
  if (!IsLoaded() || !(pixelSize > 0.0f)) return layout;
  const int bucket = BucketFor(pixelSize);
  const float factor = pixelSize / static_cast<float>(bucket);
  const std::vector<uint32_t> codes = DecodeUtf8(utf8);
  // A glyph added on the way may grow or clear the atlas, which moves the glyphs placed before it
  // in this line: lay the line out again then. Twice more is enough unless the one line needs more
  // glyphs than the largest atlas holds.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint64_t epoch = epoch_;
    layout = {};
    const float side = static_cast<float>(atlas_.Width());
    float pen = 0.0f;
    Glyph previous;
    for (const uint32_t code : codes) {
      // Copied, because a later GlyphFor in this line may clear the map while `previous` is still
      // needed for kerning.
      const Glyph glyph = GlyphFor(code, bucket);
      if (previous.face >= 0) pen += Kerning(previous, glyph, bucket) * factor;
      previous = glyph;
      if (glyph.width > 0) {
        GlyphQuad q;
        q.x0 = pen + glyph.xoff * factor;
        q.x1 = q.x0 + static_cast<float>(glyph.width) * factor;
        q.y1 = -glyph.yoff * factor;  // glyph offsets run downward from the baseline
        q.y0 = q.y1 - static_cast<float>(glyph.height) * factor;
        q.u0 = static_cast<float>(glyph.x) / side;
        q.u1 = static_cast<float>(glyph.x + glyph.width) / side;
        q.v0 = static_cast<float>(glyph.y) / side;
        q.v1 = static_cast<float>(glyph.y + glyph.height) / side;
        layout.quads.push_back(q);
      }
      pen += glyph.advance * factor;
    }
    layout.width = pen;
    // An unchanged epoch means that no glyph moved during this pass, so all its quads match the
    // atlas and the side read at its start.
    if (epoch == epoch_) return layout;
  }
  DevLog::Error("FontAtlas", "a line of " + std::to_string(codes.size()) + " characters at " +
                                 std::to_string(bucket) + " px needs more glyphs than the cache holds; some show wrong");
  return layout;
}

}  // namespace gv
