#pragma once

#include <cmath>
#include <cstdint>

/// The building blocks sounds are synthesised from: oscillators read at a phase in cycles,
/// a noise source, envelopes and filters. Each works one sample at a time and keeps only the
/// state it needs, so a sound is a small loop over its samples.
namespace gv::synth {

inline constexpr double kTwoPi = 6.283185307179586;

/// Frequency in Hz of a note number (69 = A4 = 440 Hz, 12 steps an octave).
inline float NoteHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

/// A sine close enough for sound (within 0.1 %) at a fraction of std::sin's cost.
inline float Sine(double phase) {
  const float t = 2.0f * static_cast<float>(phase - std::floor(phase)) - 1.0f;  // -1 … 1 over the cycle
  const float s = 4.0f * t * (1.0f - std::fabs(t));                              // a parabola through the arch
  return -(0.225f * (s * std::fabs(s) - s) + s);
}
inline float Saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0); }
inline float Triangle(double phase) {
  const double p = phase - std::floor(phase);
  return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}
/// duty: share of the cycle spent high, 0 … 1.
inline float Pulse(double phase, float duty) { return phase - std::floor(phase) < duty ? 1.0f : -1.0f; }

/// White noise, -1 … 1, from a seed: the same seed makes the same sound every time.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed != 0 ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

/// A note's loudness over time: linear attack to 1, exponential decay toward `sustain`, held
/// while the note lasts, then an exponential release. Times in seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;    ///< time for the level to fall 63 % of the way to sustain
  float sustain = 0.0f;  ///< 0 … 1
  float release = 0.05f;

  /// Seconds after which a note held `held` seconds is inaudible (below -60 dB).
  float Length(float held) const { return held + release * 6.9f; }
};

/// Steps an envelope one sample at a time: a multiply per sample instead of an exponential.
class EnvelopePlayer {
 public:
  EnvelopePlayer(const Envelope& envelope, float heldSeconds, int sampleRate);
  float Next();

 private:
  float level_ = 0.0f;
  float attackStep_;
  float decayFactor_;
  float releaseFactor_;
  float sustain_;
  long heldSamples_;
  long sample_ = 0;
  bool attacking_ = true;
};

/// One-pole low-pass filter: smooths what passes above `cutoff` Hz.
class LowPass {
 public:
  LowPass(float cutoffHz, int sampleRate) { SetCutoff(cutoffHz, sampleRate); }
  void SetCutoff(float cutoffHz, int sampleRate) {
    coefficient_ = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / static_cast<float>(sampleRate));
  }
  float Process(float in) { return state_ += coefficient_ * (in - state_); }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

/// Second-order band-pass filter (constant peak gain): keeps a band around `centre` Hz; a higher
/// `q` makes the band narrower and the sound more tonal.
class BandPass {
 public:
  BandPass(float centreHz, float q, int sampleRate) { Set(centreHz, q, sampleRate); }
  void Set(float centreHz, float q, int sampleRate);
  float Process(float in);

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace gv::synth
