// grindvale-pack-sprites: packs the interface's pictures (already rendered at one scale) into one
// sheet and writes the sheet's PNG beside its JSON index, the pair core/graphics/SpriteAtlas reads.
// Usage: grindvale-pack-sprites --scale N [--borders FILE] --out INDEX.json PICTURE.png...
// A sprite is named after its picture's file name without the extension. Exits 1, saying why,
// on a picture that cannot be read or a malformed border table, so a broken drawing stops the build.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graphics/Image.h"
#include "tools/sprites/SpriteSheetPacker.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& why) {
  std::cerr << "grindvale-pack-sprites: " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 0;
  std::string bordersPath, indexPath;
  std::vector<std::string> pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--scale" && hasValue) {
      scale = std::atoi(argv[++i]);
    } else if (arg == "--borders" && hasValue) {
      bordersPath = argv[++i];
    } else if (arg == "--out" && hasValue) {
      indexPath = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      pictures.push_back(arg);
    } else {
      pictures.clear();
      break;
    }
  }
  if (scale < 1 || scale > 8 || indexPath.empty() || pictures.empty()) {
    std::cerr << "usage: grindvale-pack-sprites --scale N [--borders FILE] --out INDEX.json PICTURE.png...\n";
    return 2;
  }

  gv::SpriteSheetPacker packer(scale);
  for (const std::string& path : pictures) {
    gv::Image picture;
    if (!gv::Image::Load(path, picture)) return Fail(path + ": cannot be read");
    if (!packer.Add(fs::path(path).stem().string(), std::move(picture))) return Fail(packer.Error());
  }
  if (!bordersPath.empty()) {
    std::ifstream in(bordersPath);
    const nlohmann::json borders = nlohmann::json::parse(in, nullptr, false);
    if (!packer.SetBorders(borders)) return Fail(bordersPath + ": " + packer.Error());
  }
  packer.Pack();

  const fs::path index(indexPath);
  const std::string imageName = index.stem().string() + ".png";
  std::error_code ec;
  fs::create_directories(index.parent_path(), ec);
  if (!packer.Sheet().WritePng((index.parent_path() / imageName).string())) return Fail(imageName + ": cannot be written");
  std::ofstream out(index);
  out << packer.Index(imageName).dump(1) << "\n";
  if (!out) return Fail(indexPath + ": cannot be written");
  return 0;
}
