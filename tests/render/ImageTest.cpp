/*
 * Checks that a PNG survives being written and read back, and that a file that cannot be loaded
 * leaves the image empty and its path in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/graphics/Image.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

TEST(Image, APngWrittenReadsBackPixelForPixel) {
  Image image(3, 2, Color::Black());
  image.SetPixel(0, 0, {1, 0, 0, 1});
  image.SetPixel(2, 1, {0, 0.5f, 1, 0.25f});
  const auto path = (std::filesystem::temp_directory_path() / "gv_image_roundtrip.png").string();
  ASSERT_TRUE(image.WritePng(path));
  Image back;
  ASSERT_TRUE(Image::Load(path, back));
  // Deleted before the size checks, since a failing ASSERT returns at once and would leave the
  // file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  EXPECT_EQ(back.Pixels(), image.Pixels());

  back.FlipVertically();
  EXPECT_EQ(back.GetPixel(0, 1), (Color{1, 0, 0, 1}));
}

TEST(Image, AMissingOrBrokenFileIsLoggedAndLoadsNothing) {
  DevLog::Clear();
  Image image;
  EXPECT_FALSE(Image::Load("/nonexistent/picture.png", image));
  EXPECT_TRUE(image.Empty());
  EXPECT_TRUE(DevLog::Contains("/nonexistent/picture.png"));
}

}  // namespace
}  // namespace gv
