#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gv::testing {

/// The inputs kept from the long libFuzzer runs of one target (tools/fuzz/seeds/<target>): the
/// small ones that reached code the shipped files do not. The test suite plays them through the
/// target again, so what a long run once found stays checked. In file-name order.
inline std::vector<std::string> KeptFuzzSeeds(const std::string& target) {
  const std::filesystem::path folder = std::filesystem::path(GV_DATA_DIR).parent_path() / "tools/fuzz/seeds" / target;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

}  // namespace gv::testing
