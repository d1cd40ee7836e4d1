/*
 * Checks a QR encoder from single bit fields up to a finished picture. Known format, version and
 * codeword values pin down the static helpers, whole symbols from Encode are then inspected module
 * by module, and ToImage is compared with IsDark. Where GV_ZBARIMG is defined, an outside scanner
 * also reads the pictures back, so the encoder is measured against an independent decoder and not
 * just against its own helpers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/graphics/QrCode.h"

namespace gv {
namespace {

TEST(QrCodeTest, FormatAndVersionBitsAreTheStandardsCodewords) {
  struct FormatCase {
    QrErrorCorrection level;
    int mask;
    uint32_t bits;
  };
  // Level and mask vary separately, so mixing up the two fields would show: Low comes with masks 0
  // and 4, Medium with 0 and 5.
  for (const FormatCase& c : {FormatCase{QrErrorCorrection::Medium, 0, 0b101010000010010},
                              FormatCase{QrErrorCorrection::Low, 0, 0b111011111000100},
                              FormatCase{QrErrorCorrection::Low, 4, 0b110011000101111},
                              FormatCase{QrErrorCorrection::Medium, 5, 0b100000011001110}}) {
    EXPECT_EQ(QrCode::FormatBits(c.level, c.mask), c.bits) << "mask " << c.mask;
  }
  // The version itself sits above twelve check bits: 0x07C94 >> 12 is 7, 0x15683 >> 12 is 21 and
  // 0x28C69 >> 12 is 40.
  EXPECT_EQ(QrCode::VersionBits(7), 0x07C94U);
  EXPECT_EQ(QrCode::VersionBits(21), 0x15683U);
  EXPECT_EQ(QrCode::VersionBits(40), 0x28C69U);
}

TEST(QrCodeTest, HelloWorldAtOneMGivesTheKnownDataAndErrorCorrectionCodewords) {
  const std::vector<uint8_t> expected = {0x20, 0x5B, 0x0B, 0x78, 0xD1, 0x72, 0xDC, 0x4D, 0x43, 0x40, 0xEC, 0x11, 0xEC,
                                         0x11, 0xEC, 0x11, 0xC4, 0x23, 0x27, 0x77, 0xEB, 0xD7, 0xE7, 0xE2, 0x5D, 0x17};
  EXPECT_EQ(QrCode::Codewords("HELLO WORLD", 1, QrErrorCorrection::Medium), expected);
  // Codewords keeps to the version it is given and answers text that does not fit with an empty
  // vector. The 45 characters include lower-case letters, so they go in as bytes, of which 1-M
  // holds 14.
  EXPECT_TRUE(QrCode::Codewords("hello world, too long for the smallest symbol", 1, QrErrorCorrection::Medium).empty());
}

/// The format bits as the symbol shows them beside the top-left finder.
uint32_t ReadFormatBits(const QrCode& symbol) {
  uint32_t bits = 0;
  auto put = [&](int i, int x, int y) { bits |= (symbol.IsDark(x, y) ? 1U : 0U) << i; };
  // Bits 0 to 5 run down column 8. Bit 6 then jumps to y = 7, because row 6 belongs to the timing
  // pattern.
  for (int i = 0; i <= 5; ++i) put(i, 8, i);
  put(6, 8, 7);
  put(7, 8, 8);
  put(8, 7, 8);
  // x runs from 5 down to 0. Bit 8 was at x = 7, so column 6, the other timing line, is stepped
  // over too.
  for (int i = 9; i < 15; ++i) put(i, 14 - i, 8);
  return bits;
}

TEST(QrCodeTest, SymbolsGrowWithTheTextAndCarryTheirPatternsAndFormat) {
  struct Case {
    std::string text;
    QrErrorCorrection level;
    int version;
  };
  const Case cases[] = {
      {"HELLO WORLD", QrErrorCorrection::Medium, 1},
      {std::string(20, 'A'), QrErrorCorrection::Medium, 1},  // 1-M holds 20 alphanumeric characters
      {std::string(21, 'A'), QrErrorCorrection::Medium, 2},
      {std::string(14, 'a'), QrErrorCorrection::Medium, 1},  // and 14 bytes
      {std::string(15, 'a'), QrErrorCorrection::Medium, 2},
      {std::string(3391, 'A'), QrErrorCorrection::Medium, 40},  // the most a symbol holds at M
      {std::string(4296, 'A'), QrErrorCorrection::Low, 40},
  };
  for (const Case& c : cases) {
    const std::optional<QrCode> symbol = QrCode::Encode(c.text, c.level);
    ASSERT_TRUE(symbol.has_value()) << c.text.size();
    EXPECT_EQ(symbol->Version(), c.version) << c.text.size();
    EXPECT_EQ(symbol->Size(), 17 + 4 * c.version);
    // The encoder picks the mask itself, so the expected bits are built from the mask it reports.
    EXPECT_EQ(ReadFormatBits(*symbol), QrCode::FormatBits(c.level, symbol->Mask()));
    const int last = symbol->Size() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{3, 3}}) {
      EXPECT_TRUE(symbol->IsDark(x, y)) << "finder corner " << x << "," << y;
    }
    EXPECT_FALSE(symbol->IsDark(7, 7)) << "separator";
    EXPECT_TRUE(symbol->IsDark(8, symbol->Size() - 8)) << "the always-dark module";
    // In version 1, of size 21, i runs from 8 to 12 with dark modules at 8, 10 and 12. Alignment
    // patterns that lie across row 6 in larger symbols alternate in the same step, so the loop
    // needs no exceptions.
    for (int i = 8; i < symbol->Size() - 8; ++i) EXPECT_EQ(symbol->IsDark(i, 6), i % 2 == 0) << "timing " << i;
  }
  EXPECT_FALSE(QrCode::Encode(std::string(3392, 'A'), QrErrorCorrection::Medium).has_value());
}

TEST(QrCodeTest, ThePictureHasAQuietZoneAndOnePixelAModule) {
  const QrCode symbol = *QrCode::Encode("GV1-ABCDE", QrErrorCorrection::Medium);
  const Image image = symbol.ToImage();
  ASSERT_EQ(image.Width(), symbol.Size() + 2 * QrCode::kQuietZone);
  for (int i = 0; i < image.Width(); ++i) {
    EXPECT_EQ(image.GetPixel(i, 0).r, 1.0f);
    EXPECT_EQ(image.GetPixel(0, i).r, 1.0f);
  }
  for (int y = 0; y < symbol.Size(); ++y) {
    for (int x = 0; x < symbol.Size(); ++x) {
      EXPECT_EQ(image.GetPixel(x + QrCode::kQuietZone, y + QrCode::kQuietZone).r, symbol.IsDark(x, y) ? 0.0f : 1.0f);
    }
  }
}

#ifdef GV_ZBARIMG
/// What zbarimg reads from the picture of the text, written eight pixels a module.
std::string ScannedBack(const std::string& text, QrErrorCorrection level) {
  const QrCode symbol = *QrCode::Encode(text, level);
  const Image modules = symbol.ToImage();
  constexpr int kScale = 8;
  Image picture(modules.Width() * kScale, modules.Height() * kScale);
  for (int y = 0; y < picture.Height(); ++y) {
    // Integer division repeats modules without blending: pixels 0 to 7 take module 0, pixels 8 to
    // 15 take module 1.
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, modules.GetPixel(x / kScale, y / kScale));
  }
  // The text's length keeps the cases' files apart: 11, 423, 1200 and 26 characters.
  const std::string path = (std::filesystem::temp_directory_path() / ("gv-qr-" + std::to_string(text.size()) + ".png")).string();
  EXPECT_TRUE(picture.WritePng(path));
  std::string read;
  // If the pipe cannot be opened, the result stays empty and the caller's comparison fails.
  if (FILE* pipe = popen((std::string(GV_ZBARIMG) + " --raw -q " + path + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) read.append(buffer, n);
    pclose(pipe);
  }
  // pclose has waited for the scanner to end, so the picture is no longer being read.
  std::filesystem::remove(path);
  if (!read.empty() && read.back() == '\n') read.pop_back();
  return read;
}

TEST(QrCodeTest, AScannerReadsBackWhatWasEncoded) {
  std::string saveCodeLike = "GV1";
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // Groups of six characters follow the three of "GV1": 69 groups make 417, so a 70th is added and
  // the text ends at 423. A group starts at index 26 at the latest, which leaves five characters
  // to take from the alphabet's 32.
  for (size_t i = 0; saveCodeLike.size() < 420; ++i) {
    saveCodeLike.push_back('-');
    saveCodeLike.append(alphabet, i % 27, 5);
  }
  const std::pair<std::string, QrErrorCorrection> cases[] = {
      {"HELLO WORLD", QrErrorCorrection::Medium},
      {saveCodeLike, QrErrorCorrection::Medium},        // a version 11 symbol, several blocks
      {std::string(1200, 'Q'), QrErrorCorrection::Low},  // version 25: alignment and version areas
      {"Grindvale, byte mode: 100%", QrErrorCorrection::Medium},
  };
  for (const auto& [text, level] : cases) EXPECT_EQ(ScannedBack(text, level), text) << text.size() << " characters";
}
#endif

}  // namespace
}  // namespace gv
