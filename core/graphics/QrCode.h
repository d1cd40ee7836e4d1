#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/graphics/Image.h"

namespace gv {

/// How much of a QR symbol may be lost and still read: Low recovers about 7 % of its codewords,
/// Medium about 15 %.
enum class QrErrorCorrection { Low = 0, Medium = 1 };

/// A QR code symbol (ISO/IEC 18004, model 2): the text in alphanumeric mode when every character
/// is of that set (digits, capitals, space and $%*+-./:), else in byte mode; the smallest of the
/// 40 versions that holds it; the mask of the lowest penalty. Modules are indexed from the top
/// left, x to the right and y down.
class QrCode {
 public:
  static constexpr int kMinVersion = 1;
  static constexpr int kMaxVersion = 40;
  /// The light border a reader needs around the symbol, in modules.
  static constexpr int kQuietZone = 4;

  /// The symbol of a text; nothing when the text is longer than version 40 holds at that level.
  static std::optional<QrCode> Encode(std::string_view text, QrErrorCorrection level);

  int Version() const { return version_; }
  int Size() const { return size_; }  ///< modules along a side: 17 + 4 * version
  int Mask() const { return mask_; }
  QrErrorCorrection Level() const { return level_; }
  bool IsDark(int x, int y) const { return modules_[Index(x, y)]; }

  /// The symbol with its quiet zone, one pixel a module, black on white. Shown larger, it wants
  /// nearest-neighbour filtering to keep the modules square.
  Image ToImage() const;

  /// The 15 format bits of a level and mask (BCH code, masked with 101010000010010).
  static uint32_t FormatBits(QrErrorCorrection level, int mask);
  /// The 18 version bits of versions 7 and above (BCH code).
  static uint32_t VersionBits(int version);
  /// The codewords of a text at a version and level as they are laid in the symbol: the data
  /// codewords (mode, count, data, terminator, pad bytes) split into blocks, each with its
  /// Reed-Solomon error-correction codewords, interleaved. Empty when the text does not fit.
  static std::vector<uint8_t> Codewords(std::string_view text, int version, QrErrorCorrection level);

 private:
  QrCode(int version, QrErrorCorrection level);

  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x); }
  void SetFunction(int x, int y, bool dark);
  void DrawFunctionPatterns();
  void DrawFinder(int centreX, int centreY);
  void DrawAlignment(int centreX, int centreY);
  void DrawFormatBits(int mask);
  void DrawVersionBits();
  void PlaceCodewords(const std::vector<uint8_t>& codewords);
  void ApplyMask(int mask);
  int Penalty() const;

  int version_;
  int size_;
  int mask_ = 0;
  QrErrorCorrection level_;
  std::vector<bool> modules_;
  std::vector<bool> isFunction_;
};

}  // namespace gv
