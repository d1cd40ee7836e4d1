// grindvale-colour-vision IN.png OUT.png: the picture beside itself as players with protanopia,
// deuteranopia and tritanopia see it, in one row of four, to look at whether what crashes and
// what is picked up still read apart.
#include <cstdio>

#include "core/graphics/Image.h"
#include "tools/look/ColourVision.h"

int main(int argc, char** argv) {
  using gv::ColourVision;
  if (argc != 3) {
    std::fprintf(stderr, "usage: grindvale-colour-vision IN.png OUT.png\n");
    return 2;
  }
  gv::Image picture;
  if (!gv::Image::Load(argv[1], picture)) {
    std::fprintf(stderr, "grindvale-colour-vision: cannot read %s\n", argv[1]);
    return 1;
  }
  const gv::Image panels[] = {picture, ColourVision::Simulate(picture, ColourVision::Kind::Protanopia),
                              ColourVision::Simulate(picture, ColourVision::Kind::Deuteranopia),
                              ColourVision::Simulate(picture, ColourVision::Kind::Tritanopia)};
  constexpr int kPanels = 4;
  const int w = picture.Width(), h = picture.Height(), gap = 8;
  gv::Image row(kPanels * w + (kPanels - 1) * gap, h, gv::Color::White());
  for (int i = 0; i < kPanels; ++i) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) row.SetPixel(i * (w + gap) + x, y, panels[i].GetPixel(x, y));
    }
  }
  if (!row.WritePng(argv[2])) {
    std::fprintf(stderr, "grindvale-colour-vision: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: original, protanopia, deuteranopia, tritanopia\n", argv[2]);
  return 0;
}
