/*
 * Turns text into a QR symbol in two stages: text to codewords, then codewords to modules.
 * Encode() tries versions upward until Codewords() returns something, an empty result meaning that
 * the text does not fit. The fixed patterns are drawn before the codewords because SetFunction()
 * also records which modules are reserved, and PlaceCodewords() and ApplyMask() rely on that
 * record to leave them alone. Each of the eight masks is then applied, scored and undone, and the
 * one with the lowest penalty is applied for good.
 */
#include "core/graphics/QrCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace gv {

namespace {

// A character's position in this string is the value encoded for it, so the order must not change.
constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Error-correction codewords per block and number of blocks, by level (Low, Medium) and version
// (index 0 unused), from the standard's table of block structures.
constexpr std::array<std::array<int, 41>, 2> kEccPerBlock = {{
    {-1, 7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
}};
constexpr std::array<std::array<int, 41>, 2> kBlocks = {{
    {-1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {-1, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
}};

/// The 2-bit level indicator of the format information: L = 01, M = 00.
constexpr std::array<uint32_t, 2> kLevelIndicator = {1, 0};

// The enum values index the per-level tables directly, so Low must stay 0 and Medium 1.
int LevelIndex(QrErrorCorrection level) { return static_cast<int>(level); }

/// Modules left for codewords once the function patterns and format and version areas are
/// taken (remainder bits included).
int RawDataModules(int version) {
  // Version 1 gives 208 modules, or 26 codewords. Version 2 gives 384 - 25 = 359, or 44 codewords
  // with 7 remainder bits. From version 7 the two 18-module version areas take another 36.
  int modules = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int align = version / 7 + 2;
    modules -= (25 * align - 10) * align - 55;
    if (version >= 7) modules -= 36;
  }
  return modules;
}

int DataCodewordCount(int version, QrErrorCorrection level) {
  const int l = LevelIndex(level);
  // For version 1 at Medium this is 26 - 10 * 1 = 16 codewords.
  return RawDataModules(version) / 8 - kEccPerBlock[l][version] * kBlocks[l][version];
}

std::vector<int> AlignmentCentres(int version) {
  if (version == 1) return {};
  const int count = version / 7 + 2;
  // The spacing is rounded to an even number; version 32 is the one case where the formula does
  // not give the standard's value. For version 7, count is 3 and step is 35 / 4 * 2 = 16, so the
  // centres are 6, 22 and 38, filled in from the far end.
  const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
  std::vector<int> centres(static_cast<size_t>(count));
  centres[0] = 6;
  for (int i = count - 1, position = version * 4 + 10; i >= 1; --i, position -= step) centres[static_cast<size_t>(i)] = position;
  return centres;
}

bool IsAlphanumeric(std::string_view text) {
  // An empty text passes, so it is encoded in alphanumeric mode with a count of zero.
  return std::all_of(text.begin(), text.end(), [](char c) { return kAlphanumeric.find(c) != std::string_view::npos; });
}

class BitWriter {
 public:
  void Put(uint32_t value, int count) {
    // Bits go in highest first, the order in which Bytes() packs them and PlaceCodewords() reads
    // them back.
    for (int bit = count - 1; bit >= 0; --bit) bits_.push_back(((value >> bit) & 1U) != 0);
  }
  size_t Size() const { return bits_.size(); }
  std::vector<uint8_t> Bytes() const {
    // Only whole bytes are returned; bits past the last full one would be dropped, so the caller
    // pads to a byte boundary first.
    std::vector<uint8_t> bytes(bits_.size() / 8);
    for (size_t i = 0; i < bytes.size() * 8; ++i) {
      if (bits_[i]) bytes[i / 8] |= static_cast<uint8_t>(0x80U >> (i % 8));
    }
    return bytes;
  }

 private:
  std::vector<bool> bits_;
};

/// The data codewords of a text: mode, character count, data, terminator, pad. Empty when the
/// text does not fit.
std::vector<uint8_t> DataCodewords(std::string_view text, int version, QrErrorCorrection level) {
  const bool alphanumeric = IsAlphanumeric(text);
  // The width of the count field depends on mode and version group, so the same text can take more
  // header bits in a higher version.
  const int countBits = alphanumeric ? (version <= 9 ? 9 : version <= 26 ? 11 : 13) : (version <= 9 ? 8 : 16);
  // A length too large for the count field would be cut off by Put(), so it is refused before
  // anything is written.
  if (text.size() >= (size_t{1} << countBits)) return {};
  BitWriter bits;
  bits.Put(alphanumeric ? 0b0010 : 0b0100, 4);
  bits.Put(static_cast<uint32_t>(text.size()), countBits);
  if (alphanumeric) {
    size_t i = 0;
    for (; i + 1 < text.size(); i += 2) {
      // Two characters share 11 bits as a base-45 number: "AB" is 10 * 45 + 11 = 461. The largest
      // pair, 44 * 45 + 44 = 2024, still fits below 2048. An odd last character takes 6 bits.
      bits.Put(static_cast<uint32_t>(kAlphanumeric.find(text[i]) * 45 + kAlphanumeric.find(text[i + 1])), 11);
    }
    if (i < text.size()) bits.Put(static_cast<uint32_t>(kAlphanumeric.find(text[i])), 6);
  } else {
    for (const char c : text) bits.Put(static_cast<uint8_t>(c), 8);
  }
  const size_t capacity = static_cast<size_t>(DataCodewordCount(version, level)) * 8;
  if (bits.Size() > capacity) return {};
  // The terminator is four zero bits, or fewer when less room is left. Capacity is a multiple of
  // 8, so filling up to the next byte afterwards cannot overrun it.
  bits.Put(0, static_cast<int>(std::min<size_t>(4, capacity - bits.Size())));
  bits.Put(0, static_cast<int>((8 - bits.Size() % 8) % 8));
  // The XOR switches pad between 0xEC and 0x11 on each turn. Filling to capacity gives the result
  // exactly DataCodewordCount() bytes, which the block split in Codewords() depends on.
  for (uint32_t pad = 0xEC; bits.Size() < capacity; pad ^= 0xEC ^ 0x11) bits.Put(pad, 8);
  return bits.Bytes();
}

/// Multiplication in GF(256) with the field polynomial x^8 + x^4 + x^3 + x^2 + 1.
uint8_t GfMultiply(uint8_t a, uint8_t b) {
  uint32_t product = 0;
  for (int bit = 7; bit >= 0; --bit) {
    // Works through b from its top bit, doubling the product each time. A bit carried out of the
    // byte is cancelled by 0x11D, so the product stays below 256: 0x80 times 2 becomes 0x100 ^
    // 0x11D = 0x1D.
    product = (product << 1) ^ ((product >> 7) * 0x11DU);
    product ^= ((b >> bit) & 1U) * a;
  }
  return static_cast<uint8_t>(product);
}

/// The coefficients (highest power first, leading 1 left out) of the generator polynomial
/// (x - a^0)(x - a^1)...(x - a^(degree-1)).
std::vector<uint8_t> Generator(int degree) {
  std::vector<uint8_t> coefficients(static_cast<size_t>(degree), 0);
  // Starts as the constant polynomial 1, held in the last place. Each round multiplies by (x -
  // root), and the leading 1 finally drops off the front. For degree 2 the array goes from {0, 1}
  // to {1, 1} and then {3, 2}, meaning x^2 + 3x + 2.
  coefficients.back() = 1;
  uint8_t root = 1;
  for (int i = 0; i < degree; ++i) {
    for (size_t j = 0; j < coefficients.size(); ++j) {
      coefficients[j] = GfMultiply(coefficients[j], root);
      // Runs left to right, so the neighbour read here has not yet been multiplied in this round.
      if (j + 1 < coefficients.size()) coefficients[j] ^= coefficients[j + 1];
    }
    root = GfMultiply(root, 0x02);
  }
  return coefficients;
}

/// The remainder of the data polynomial times x^degree divided by the generator.
std::vector<uint8_t> ErrorCorrection(const std::vector<uint8_t>& data, const std::vector<uint8_t>& generator) {
  std::vector<uint8_t> remainder(generator.size(), 0);
  for (const uint8_t byte : data) {
    // One step of polynomial long division: factor is the term to cancel. The generator's implied
    // leading 1 cancels it exactly, which is why the register can simply shift it out and only the
    // lower coefficients are subtracted, by XOR.
    const uint8_t factor = byte ^ remainder.front();
    std::rotate(remainder.begin(), remainder.begin() + 1, remainder.end());
    remainder.back() = 0;
    for (size_t i = 0; i < remainder.size(); ++i) remainder[i] ^= GfMultiply(generator[i], factor);
  }
  return remainder;
}

// True means that the module at column x, row y is flipped. ApplyMask() asks only for modules
// outside the function patterns.
bool MaskHides(int mask, int x, int y) {
  switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
  }
}

}  // namespace

uint32_t QrCode::FormatBits(QrErrorCorrection level, int mask) {
  // Five data bits: the level indicator above the three mask bits. Low with mask 0 gives 01000.
  const uint32_t data = kLevelIndicator[static_cast<size_t>(LevelIndex(level))] << 3 | static_cast<uint32_t>(mask);
  uint32_t remainder = data;
  // Ten rounds of binary division. Whenever bit 9 is set, the shift moves it to bit 10, where the
  // top bit of 0x537 clears it, so the remainder stays within ten bits. VersionBits() works the
  // same way with twelve.
  for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537U);
  return (data << 10 | (remainder & 0x3FFU)) ^ 0x5412U;
}

uint32_t QrCode::VersionBits(int version) {
  uint32_t remainder = static_cast<uint32_t>(version);
  for (int i = 0; i < 12; ++i) remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25U);
  return static_cast<uint32_t>(version) << 12 | (remainder & 0xFFFU);
}

std::vector<uint8_t> QrCode::Codewords(std::string_view text, int version, QrErrorCorrection level) {
  const std::vector<uint8_t> data = DataCodewords(text, version, level);
  if (data.empty()) return {};
  const int l = LevelIndex(level);
  const int blockCount = kBlocks[l][version];
  const int eccLength = kEccPerBlock[l][version];
  const int rawCodewords = RawDataModules(version) / 8;
  // The codewords rarely divide evenly, so the later blocks take one extra data codeword. Version
  // 8 at Medium has 242 codewords in 4 blocks with 22 for correction: 242 % 4 = 2 leaves 2 short
  // blocks, with 242 / 4 - 22 = 38 data codewords, and 2 long ones with 39.
  const int shortBlocks = blockCount - rawCodewords % blockCount;
  const int shortDataLength = rawCodewords / blockCount - eccLength;
  const std::vector<uint8_t> generator = Generator(eccLength);

  std::vector<std::vector<uint8_t>> blockData, blockEcc;
  for (int block = 0, at = 0; block < blockCount; ++block) {
    const int length = shortDataLength + (block < shortBlocks ? 0 : 1);
    blockData.emplace_back(data.begin() + at, data.begin() + at + length);
    blockEcc.push_back(ErrorCorrection(blockData.back(), generator));
    at += length;
  }
  std::vector<uint8_t> codewords;
  // The loop runs one index past the short length to pick up the extra codeword of the long
  // blocks; the size check skips the short ones there.
  for (int i = 0; i <= shortDataLength; ++i) {
    for (const auto& block : blockData) {
      if (static_cast<size_t>(i) < block.size()) codewords.push_back(block[static_cast<size_t>(i)]);
    }
  }
  // Correction codewords have the same length in every block, so no size check is needed.
  for (int i = 0; i < eccLength; ++i) {
    for (const auto& ecc : blockEcc) codewords.push_back(ecc[static_cast<size_t>(i)]);
  }
  return codewords;
}

// Members are initialised in the order the class declares them, so size_ must stay declared ahead
// of the two module arrays that are sized from it.
QrCode::QrCode(int version, QrErrorCorrection level)
    : version_(version),
      size_(17 + 4 * version),
      level_(level),
      modules_(static_cast<size_t>(size_ * size_), false),
      isFunction_(static_cast<size_t>(size_ * size_), false) {}

std::optional<QrCode> QrCode::Encode(std::string_view text, QrErrorCorrection level) {
  for (int version = kMinVersion; version <= kMaxVersion; ++version) {
    const std::vector<uint8_t> codewords = Codewords(text, version, level);
    if (codewords.empty()) continue;
    QrCode symbol(version, level);
    symbol.DrawFunctionPatterns();
    symbol.PlaceCodewords(codewords);
    // Penalties are never negative, so -1 marks that none has been scored yet. On a tie the lower
    // mask number wins.
    int bestMask = 0, bestPenalty = -1;
    for (int mask = 0; mask < 8; ++mask) {
      symbol.ApplyMask(mask);
      // The format bits differ per mask and count towards the penalty, so they are drawn before
      // scoring. ApplyMask() does not touch them, which is why they are simply overwritten for the
      // next mask.
      symbol.DrawFormatBits(mask);
      const int penalty = symbol.Penalty();
      if (bestPenalty < 0 || penalty < bestPenalty) {
        bestPenalty = penalty;
        bestMask = mask;
      }
      symbol.ApplyMask(mask);  // masking twice undoes it
    }
    symbol.ApplyMask(bestMask);
    symbol.DrawFormatBits(bestMask);
    symbol.mask_ = bestMask;
    return symbol;
  }
  return std::nullopt;
}

void QrCode::SetFunction(int x, int y, bool dark) {
  modules_[Index(x, y)] = dark;
  // Light modules are reserved too, so separators are not filled with data.
  isFunction_[Index(x, y)] = true;
}

void QrCode::DrawFunctionPatterns() {
  // The timing lines run the full width, and the finders drawn next overwrite their ends.
  // Alignment patterns lying on a timing line agree with it, because their centres have even
  // coordinates.
  for (int i = 0; i < size_; ++i) {
    SetFunction(6, i, i % 2 == 0);
    SetFunction(i, 6, i % 2 == 0);
  }
  DrawFinder(3, 3);
  DrawFinder(size_ - 4, 3);
  DrawFinder(3, size_ - 4);
  const std::vector<int> centres = AlignmentCentres(version_);
  // For version 1 there are no centres and this wraps to a huge value, but the loops below then
  // never run.
  const size_t last = centres.size() - 1;
  for (size_t i = 0; i < centres.size(); ++i) {
    for (size_t j = 0; j < centres.size(); ++j) {
      // The three corners are the finders'.
      if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;
      DrawAlignment(centres[i], centres[j]);
    }
  }
  DrawFormatBits(0);  // reserves the format areas; the chosen mask's bits are drawn later
  DrawVersionBits();
}

void QrCode::DrawFinder(int centreX, int centreY) {
  // The 7 x 7 pattern and its light separator, cut at the symbol's edge.
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = centreX + dx, y = centreY + dy;
      if (x < 0 || x >= size_ || y < 0 || y >= size_) continue;
      // The larger of the two distances numbers the square rings around the centre: 0, 1 and 3 are
      // dark, 2 is the light ring and 4 is the separator.
      const int ring = std::max(std::abs(dx), std::abs(dy));
      SetFunction(x, y, ring != 2 && ring != 4);
    }
  }
}

void QrCode::DrawAlignment(int centreX, int centreY) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) SetFunction(centreX + dx, centreY + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
  }
}

void QrCode::DrawFormatBits(int mask) {
  const uint32_t bits = FormatBits(level_, mask);
  auto bit = [bits](int i) { return ((bits >> i) & 1U) != 0; };
  // Beside the top-left finder: bits 0-7 down column 8 (skipping the timing row), 8-14 along
  // row 8 leftwards.
  for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
  SetFunction(8, 7, bit(6));
  SetFunction(8, 8, bit(7));
  SetFunction(7, 8, bit(8));
  for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
  // The copy: bits 0-7 along row 8 under the top-right finder, 8-14 up column 8 beside the
  // bottom-left one, and the module that is always dark.
  for (int i = 0; i < 8; ++i) SetFunction(size_ - 1 - i, 8, bit(i));
  for (int i = 8; i < 15; ++i) SetFunction(8, size_ - 15 + i, bit(i));
  SetFunction(8, size_ - 8, true);
}

void QrCode::DrawVersionBits() {
  if (version_ < 7) return;
  const uint32_t bits = VersionBits(version_);
  for (int i = 0; i < 18; ++i) {
    const bool dark = ((bits >> i) & 1U) != 0;
    // Two blocks that mirror each other across the diagonal, three modules by six, just before the
    // top-right and bottom-left finders and their separators.
    const int a = size_ - 11 + i % 3, b = i / 3;
    SetFunction(a, b, dark);
    SetFunction(b, a, dark);
  }
}

void QrCode::PlaceCodewords(const std::vector<uint8_t>& codewords) {
  // Two-module columns from the right edge, up and down in turn, skipping the timing column.
  size_t bit = 0;
  const size_t bitCount = codewords.size() * 8;
  for (int right = size_ - 1; right >= 1; right -= 2) {
    // Column 6 is entirely timing pattern. Stepping over it makes the remaining pairs 5-4, 3-2 and
    // 1-0.
    if (right == 6) right = 5;
    // The side is one more than a multiple of 4, so the first pair goes upward and the direction
    // then alternates. The shift to column 5 keeps the alternation: in a 21-module symbol 8 goes
    // up, 5 down and 3 up.
    const bool upward = ((right + 1) & 2) == 0;
    for (int step = 0; step < size_; ++step) {
      const int y = upward ? size_ - 1 - step : step;
      for (int x = right; x >= right - 1; --x) {
        if (isFunction_[Index(x, y)]) continue;
        // Modules past the last codeword are the remainder bits, light.
        if (bit < bitCount) modules_[Index(x, y)] = ((codewords[bit / 8] >> (7 - bit % 8)) & 1U) != 0;
        ++bit;
      }
    }
  }
}

void QrCode::ApplyMask(int mask) {
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      if (!isFunction_[Index(x, y)] && MaskHides(mask, x, y)) modules_[Index(x, y)] = !modules_[Index(x, y)];
    }
  }
}

int QrCode::Penalty() const {
  int penalty = 0;
  // Rule 1 (runs of five or more of one colour) and rule 3 (a finder-like 1:1:3:1:1 run with
  // four light modules on one side), along rows and then columns.
  constexpr std::array<bool, 11> kFinderLike = {true, false, true, true, true, false, true, false, false, false, false};
  for (int pass = 0; pass < 2; ++pass) {
    for (int line = 0; line < size_; ++line) {
      auto at = [&](int i) { return pass == 0 ? IsDark(i, line) : IsDark(line, i); };
      int run = 1;
      // Going one step past the end closes a run that reaches the edge; the bounds test comes
      // first, so at() is not called with size_.
      for (int i = 1; i <= size_; ++i) {
        if (i < size_ && at(i) == at(i - 1)) {
          ++run;
          continue;
        }
        // A run of five costs 3 points and each further module 1 more, so seven cost 5.
        if (run >= 5) penalty += run - 2;
        run = 1;
      }
      // Only windows lying wholly inside the symbol are compared; the quiet zone is not counted as
      // light modules. The pattern is tried in both directions, at 40 points a match.
      for (int i = 0; i + 11 <= size_; ++i) {
        bool forward = true, backward = true;
        for (int k = 0; k < 11; ++k) {
          forward = forward && at(i + k) == kFinderLike[static_cast<size_t>(k)];
          backward = backward && at(i + k) == kFinderLike[static_cast<size_t>(10 - k)];
        }
        penalty += (forward ? 40 : 0) + (backward ? 40 : 0);
      }
    }
  }
  // Rule 2: every 2 x 2 block of one colour.
  int dark = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      dark += IsDark(x, y) ? 1 : 0;
      // Blocks may overlap, so a 3 x 3 area of one colour holds four of them and costs 12.
      if (x + 1 < size_ && y + 1 < size_ && IsDark(x, y) == IsDark(x + 1, y) && IsDark(x, y) == IsDark(x, y + 1) &&
          IsDark(x, y) == IsDark(x + 1, y + 1)) {
        penalty += 3;
      }
    }
  }
  // Rule 4: 10 points for every 5 % the dark share strays from half.
  const int total = size_ * size_;
  // Integer division drops partial steps: 250 dark modules of 441 make 56 %, which is 6 away from
  // half and costs 10 points.
  penalty += std::abs(dark * 100 / total - 50) / 5 * 10;
  return penalty;
}

Image QrCode::ToImage() const {
  const int side = size_ + 2 * kQuietZone;
  Image image(side, side, Color::White());
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      // The image starts out white, so only dark modules are written and the border stays light.
      // Version 1 gives 21 + 8 = 29 pixels a side.
      if (IsDark(x, y)) image.SetPixel(x + kQuietZone, y + kQuietZone, Color::Black());
    }
  }
  return image;
}

}  // namespace gv
