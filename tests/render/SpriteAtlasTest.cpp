/*
 * Checks the sprite sheets of the build, and the loader that reads them, against what the screens
 * ask for by name. The three name lists below are the expected contents: the first test loads the
 * sheet of each scale, gathers the frames it finds by those names, then uses the gathered set to
 * look for unknown and overlapping sprites. The other tests need no built data: one covers the
 * choice of scale and file name, the other writes a small faulty sheet to a temporary folder and
 * reads the development log afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/graphics/SpriteAtlas.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

/// What the screens draw: icons first, then the nine-slice pieces and the pieces drawn whole.
const char* const kIcons[] = {
    "coin", "gem", "powerup_magnet", "powerup_multiplier", "powerup_energy", "powerup_shield", "powerup_super_jump",
    "trick_kick_flip", "trick_grab", "trick_grind", "trick_manual", "trick_wall_ride", "skill_ollie", "skill_vertical",
    "settings", "sound_on", "sound_off", "music_on", "music_off", "back", "close", "home", "play", "pause", "next",
    "previous", "check", "lock", "trophy_1", "trophy_2", "trophy_3", "shop", "skater", "board", "missions", "daily",
    "leaderboard", "ad_video", "notifications", "cloud", "info", "camera", "headstart", "score_booster", "finger",
    "touch_ring", "text_size", "contrast", "palette", "reduced_motion", "captions", "caption_rival_crash",
    "caption_powerup_ending"};
// A name may stand in just one of the three lists, and once: a repeat would be gathered twice,
// which breaks the count and makes the frame overlap itself.
const char* const kNineSliced[] = {"panel",      "button_primary",  "button_secondary", "button_disabled",
                                   "tab_on",     "tab_off",         "switch_track_on",  "switch_track_off",
                                   "slider_track", "slider_fill",   "bar",              "focus_ring",
                                   "shadow",     "meter_fill",      "meter_complete"};
const char* const kWhole[] = {"switch_knob", "slider_handle", "ring_fill"};

/// The share of a sprite's pixels that are nearly opaque.
float OpaqueShare(const SpriteAtlas& atlas, const SpriteFrame& f) {
  // At scale 1 an icon has 48 x 48 = 2304 pixels, so passing the 0.15 limit used below takes at
  // least 346 pixels with alpha above 0.8.
  int opaque = 0;
  for (int y = f.y; y < f.y + f.height; ++y) {
    for (int x = f.x; x < f.x + f.width; ++x) opaque += atlas.Atlas().GetPixel(x, y).a > 0.8f ? 1 : 0;
  }
  return static_cast<float>(opaque) / static_cast<float>(f.width * f.height);
}

// Edges are half open, so neighbours may touch: a frame at x 0 with width 48 and one at x 48 do
// not overlap, since 48 < 48 is false.
bool Overlap(const SpriteFrame& a, const SpriteFrame& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SpriteAtlas, TheBuiltSheetsHoldEveryPictureAtEachScale) {
  for (int scale = 1; scale <= 3; ++scale) {
    SCOPED_TRACE(scale);
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(std::string(GV_BUILT_DATA_DIR) + "/" + SpriteAtlas::IndexPathForScale("ui/sprites.json", scale)));
    std::vector<const SpriteFrame*> frames;
    // The sprite of that name, also kept in `frames`; null (a failure) when the sheet lacks it.
    const auto present = [&](const char* name) {
      const SpriteFrame* frame = atlas.Find(name);
      if (frame == nullptr) ADD_FAILURE() << name << " is missing";
      if (frame != nullptr) frames.push_back(frame);
      return frame;
    };
    for (const char* name : kIcons) {
      if (const SpriteFrame* frame = present(name)) {
        EXPECT_EQ(frame->width, 48 * scale) << name;  // drawn to be read at 44 points and more
        EXPECT_EQ(frame->height, 48 * scale) << name;
        EXPECT_FALSE(frame->IsNineSliced()) << name;
        EXPECT_GT(OpaqueShare(atlas, *frame), 0.15f) << name << ": a bold picture, not a faint or empty one";
      }
    }
    for (const char* name : kNineSliced) {
      if (const SpriteFrame* frame = present(name)) {
        ASSERT_TRUE(frame->IsNineSliced()) << name;
        // Strictly less, so that at least one pixel is left between the borders to stretch.
        EXPECT_LT(frame->borderLeft + frame->borderRight, frame->width) << name;
        EXPECT_LT(frame->borderBottom + frame->borderTop, frame->height) << name;
        // A left border of 4 at scale 1 becomes 12 at scale 3, and 12 % 3 is 0; a 13 would leave 1
        // and fail.
        EXPECT_EQ(frame->borderLeft % scale, 0) << name << ": borders are given at scale 1 and scale with the picture";
      }
    }
    for (const char* name : kWhole) {
      if (const SpriteFrame* frame = present(name)) {
        EXPECT_FALSE(frame->IsNineSliced()) << name;
      }
    }
    for (const SpriteFrame* frame : frames) EXPECT_FLOAT_EQ(frame->scale, static_cast<float>(scale));
    // Each listed name that was found added one frame, so a higher count means the sheet holds a
    // sprite missing from the lists.
    EXPECT_EQ(atlas.Count(), frames.size()) << "a sprite this test does not know of";
    for (size_t i = 0; i < frames.size(); ++i) {
      for (size_t k = i + 1; k < frames.size(); ++k) EXPECT_FALSE(Overlap(*frames[i], *frames[k])) << i << " " << k;
    }
  }
}

// 390 x 844 and 844 x 390 must give the same scale: turning the device does not change the sheet.
TEST(SpriteAtlas, ScreensPickTheSheetDrawnClosestToTheirDensity) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {390, 844, 1},   {844, 390, 1},    {320, 568, 1},  {750, 1334, 2},
      {828, 1792, 2},  {1080, 2400, 3},  {1170, 2532, 3}, {2048, 2732, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteAtlas::ScaleForScreen(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
  EXPECT_EQ(SpriteAtlas::IndexPathForScale("ui/sprites.json", 1), "ui/sprites.json");
  EXPECT_EQ(SpriteAtlas::IndexPathForScale("ui/sprites.json", 3), "ui/sprites@3x.json");
  // The dot here belongs to the folder, not to an extension, so the suffix goes at the very end.
  EXPECT_EQ(SpriteAtlas::IndexPathForScale("v1.2/sheet", 2), "v1.2/sheet@2x");
}

TEST(SpriteAtlas, MalformedEntriesAreLoggedAndLeftOut) {
  const auto folder = std::filesystem::temp_directory_path() / "gv_sprite_atlas_test";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Image(8, 8, Color::White()).WritePng((folder / "sheet.png").string()));
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded. On the 8 x 8 image "outside" would reach 4 + 8 = 12, and "badBorder"
  // gives two border numbers where "good" gives four.
  std::ofstream((folder / "sheet.json").string()) << R"({"image": "sheet.png", "sprites": {
      "good": {"rect": [0, 0, 8, 8], "border": [2, 2, 2, 2], "scale": 2},
      "outside": {"rect": [4, 4, 8, 8]},
      "badBorder": {"rect": [0, 0, 4, 4], "border": [1, 1]}}})";
  DevLog::Clear();
  SpriteAtlas atlas;
  ASSERT_TRUE(atlas.Load((folder / "sheet.json").string()));
  EXPECT_EQ(atlas.Count(), 1u);
  ASSERT_NE(atlas.Find("good"), nullptr);
  EXPECT_FLOAT_EQ(atlas.Find("good")->scale, 2.0f);
  EXPECT_TRUE(DevLog::Contains("sprites.outside"));
  EXPECT_TRUE(DevLog::Contains("sprites.badBorder"));

  // The atlas still holds "good" at this point; a failed load must leave it unloaded rather than
  // keep the earlier sheet.
  EXPECT_FALSE(atlas.Load((folder / "missing.json").string()));
  EXPECT_FALSE(atlas.IsLoaded());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gv
