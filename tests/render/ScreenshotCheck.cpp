// Checks that a screenshot shows a picture: it exists, has the expected size, is not one flat
// colour and has enough different colours and contrast to be a rendered scene rather than a
// cleared screen. Prints what it measured; exits 1 when the picture fails.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>

#include "core/graphics/Image.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gv_screenshot_check FILE.png WIDTH HEIGHT\n";
    return 2;
  }
  gv::Image image;
  if (!gv::Image::Load(argv[1], image)) {
    std::cerr << "screenshot-check: cannot read " << argv[1] << "\n";
    return 1;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  std::set<uint32_t> colours;
  double sum = 0, sumSquares = 0;
  const auto& px = image.Pixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    // Quantised to 5 bits a channel so that noise does not count as variety.
    colours.insert((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    const double luma = 0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2];
    sum += luma;
    sumSquares += luma * luma;
  }
  const double n = static_cast<double>(px.size() / 4);
  const double mean = sum / n;
  const double deviation = std::sqrt(std::max(0.0, sumSquares / n - mean * mean));
  std::cout << "{\"width\":" << image.Width() << ",\"height\":" << image.Height() << ",\"colours\":" << colours.size()
            << ",\"meanLuma\":" << mean << ",\"lumaDeviation\":" << deviation << "}\n";
  const bool sized = image.Width() == width && image.Height() == height;
  const bool varied = colours.size() >= 200 && deviation >= 20.0;
  const bool lit = mean > 20.0 && mean < 245.0;
  if (!sized) std::cerr << "screenshot-check: expected " << width << " x " << height << "\n";
  if (!varied) std::cerr << "screenshot-check: the picture is blank or nearly uniform\n";
  if (!lit) std::cerr << "screenshot-check: the picture is black or white\n";
  return sized && varied && lit ? 0 : 1;
}
