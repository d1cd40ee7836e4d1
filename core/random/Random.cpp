/*
 * Turns 32-bit words from a replaceable source into bounded integers and floats, and keeps
 * pointers to two separately installed generators. Draws advance the source, so their order and
 * number decide what later ones return.
 */
#include "core/random/Random.h"

#include <cassert>

namespace gv {

// The increment has to be odd for the state to run through its full 2^64 period; the shift drops
// the stream's top bit.
Pcg32::Pcg32(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Pcg32::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // For rot 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

Random::Random(std::unique_ptr<RandomSource> source) : source_(std::move(source)) {}
Random::Random(uint64_t seed) : source_(std::make_unique<Pcg32>(seed)) {}

void Random::Reseed(uint64_t seed) { source_ = std::make_unique<Pcg32>(seed); }

int Random::Range(int n) {
  if (n <= 1) return 0;
  // Lemire's multiply-and-reject: unbiased for every n.
  const auto bound = static_cast<uint32_t>(n);
  uint64_t product = static_cast<uint64_t>(source_->NextU32()) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod bound, worked out in 32 bits by wrap-around. For bound 6 it is 4, so low
    // words 0 to 3 are drawn again. It is always below bound, which is why the division is skipped
    // when low is at least bound.
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(source_->NextU32()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32u);
}

int Random::Range(int lo, int hi) { return hi <= lo ? lo : lo + Range(hi - lo); }

float Random::Value01() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  const uint32_t bits = source_->NextU32() >> 8u;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value01(); }

// A previous outside 0 ... n - 1, such as -1, matches no draw, so the first one is kept.
int Random::RangeDiffering(int n, int previous) {
  int value = Range(n);
  while (n > 1 && value == previous) value = Range(n);
  return value;
}

namespace {
Random* gSharedRandom = nullptr;
Random* gProgressionRandom = nullptr;
}  // namespace

Random& Random::Shared() {
  assert(gSharedRandom != nullptr && "Random::Install must run before the game draws numbers");
  return *gSharedRandom;
}
void Random::Install(Random* random) { gSharedRandom = random; }
bool Random::IsInstalled() { return gSharedRandom != nullptr; }

Random& Random::Progression() {
  assert(gProgressionRandom != nullptr && "Random::InstallProgression must run before the menus draw numbers");
  return *gProgressionRandom;
}
void Random::InstallProgression(Random* random) { gProgressionRandom = random; }

uint64_t Random::DeriveSeed(uint64_t seed, uint64_t salt) {
  // Adding 1 makes salt 0 move the seed too.
  uint64_t z = seed + (salt + 1u) * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31u);
}

}  // namespace gv
