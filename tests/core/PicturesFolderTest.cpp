/*
 * Checks how the pictures folder is read out of the text of an xdg user-dirs file, with a table of
 * texts and the folder, or no folder, expected for each.
 */
#include <gtest/gtest.h>

#include "core/backends/PicturesFolder.h"

namespace gv {
namespace {

TEST(PicturesFolderTest, TheUserDirsFileNamesThePicturesFolder) {
  struct Case {
    const char* text;
    std::optional<std::filesystem::path> folder;
  };
  // With the home folder /home/skater, $HOME/Bilder must come out as /home/skater/Bilder.
  const Case cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/skater/Bilder"},
      {"XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},  // the home folder itself: no folder of its own
      {"XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFolder::FromUserDirs(c.text, "/home/skater"), c.folder) << c.text;
}

}  // namespace
}  // namespace gv
