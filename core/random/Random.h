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

/// The game's random generator. Nothing else in the game draws random numbers. There are two
/// streams: the run's (Random::Shared(): the course, the skaters, the hazards), which every run
/// reseeds from its own seed, and the menus' and progression's (Random::Progression(): missions,
/// the daily challenge). Keeping them apart means a run is reproduced by its seed, its starting
/// saved state and its inputs alone, whatever the menus drew before it. The owner installs both.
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

  /// The run's stream.
  static Random& Shared();
  static void Install(Random* random);
  static bool IsInstalled();
  /// The menus' and progression's stream.
  static Random& Progression();
  static void InstallProgression(Random* random);

  /// A seed made from another and a salt (SplitMix64's finaliser): seeds that differ by one give
  /// unrelated streams, and the same pair always gives the same seed.
  static uint64_t DeriveSeed(uint64_t seed, uint64_t salt);

 private:
  std::unique_ptr<RandomSource> source_;
};

}  // namespace gv
