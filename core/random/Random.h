#pragma once

#include <cstdint>
#include <memory>

namespace gv {

/// Source of uniformly distributed 32-bit words. Tests replace it to force choices.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t NextU32() = 0;
};

/// PCG32 (O'Neill): small, fast and reproducible on every platform.
class Pcg32 final : public RandomSource {
 public:
  explicit Pcg32(uint64_t seed, uint64_t stream = 0x5851f42d4c957f2dULL);
  uint32_t NextU32() override;

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

/// The game's one random generator. Nothing else in the game draws random numbers, so a seed
/// reproduces a whole run. Reached through Random::Shared(), which the owner installs.
class Random {
 public:
  explicit Random(std::unique_ptr<RandomSource> source);
  explicit Random(uint64_t seed);

  /// Integer drawn uniformly from 0 ... n - 1 (unbiased). n <= 0 gives 0.
  int Range(int n);
  /// Integer drawn uniformly from lo ... hi - 1. hi <= lo gives lo.
  int Range(int lo, int hi);
  /// Float drawn uniformly from the closed range lo ... hi.
  float Range(float lo, float hi);
  /// Integer from 0 ... n - 1 that differs from previous: draws again until it does, while more
  /// than one value is possible (with n == 1 the only value is returned).
  int RangeDiffering(int n, int previous);
  /// Float in [0, 1].
  float Value01();

  void Reseed(uint64_t seed);
  RandomSource& Source() { return *source_; }

  static Random& Shared();
  static void Install(Random* random);
  static bool IsInstalled();

 private:
  std::unique_ptr<RandomSource> source_;
};

}  // namespace gv
