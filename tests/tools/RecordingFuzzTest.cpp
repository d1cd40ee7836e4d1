#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "tools/fuzz/RecordingBytesFuzz.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A copy with a few bytes changed, dropped or added, or cut short.
std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, std::mt19937& generator) {
  std::uniform_int_distribution<int> edits(1, 3);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = edits(generator); i > 0 && !bytes.empty(); --i) {
    const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(generator);
    switch (kind(generator)) {
      case 0: bytes[at] = static_cast<uint8_t>(byte(generator)); break;
      case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
      case 2: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(byte(generator))); break;
      default: bytes.resize(at); break;
    }
  }
  return bytes;
}

// The fuzz target's checks (it aborts when one fails) over the shipped seeds and thousands of
// their mutations, each read as a file and as a sealed body: whatever the bytes, the reader
// refuses them with a reason or reads a recording that writes back to itself.
TEST(RecordingFuzzTest, MutatedRecordingsAreRefusedOrReadBackAsThemselves) {
  std::mt19937 generator(25);
  int seeds = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(GV_RECORDING_SEEDS)) {
    const std::vector<uint8_t> seed = ReadBytes(entry.path());
    ASSERT_FALSE(seed.empty()) << entry.path();
    ++seeds;
    FuzzRecordingBytes(seed.data(), seed.size());
    for (int i = 0; i < 3000; ++i) {
      const std::vector<uint8_t> mutated = Mutate(seed, generator);
      FuzzRecordingBytes(mutated.data(), mutated.size());
    }
  }
  EXPECT_GE(seeds, 2);
}

}  // namespace
}  // namespace gv
