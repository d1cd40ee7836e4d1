/*
 * Steps envelopes and a band-pass filter one sample at a time, with the costly exponentials and
 * sines worked out beforehand in the constructor or in Set.
 */
#include "core/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace gv::synth {

namespace {
/// The factor that takes a level 63 % of the way to its target in `seconds`.
float FallPerSample(float seconds, int sampleRate) {
  // 0.1 s at 22050 Hz is 2205 samples, after which e^-1, about 37 %, of the distance is left. Zero
  // seconds gives factor 0, an immediate jump, and avoids the division.
  return seconds > 0.0f ? std::exp(-1.0f / (seconds * static_cast<float>(sampleRate))) : 0.0f;
}
}  // namespace

EnvelopePlayer::EnvelopePlayer(const Envelope& envelope, float heldSeconds, int sampleRate)
    : attackStep_(envelope.attack > 0.0f ? 1.0f / (envelope.attack * static_cast<float>(sampleRate)) : 1.0f),
      decayFactor_(FallPerSample(envelope.decay, sampleRate)),
      releaseFactor_(FallPerSample(envelope.release, sampleRate)),
      sustain_(envelope.sustain),
      heldSamples_(std::lround(heldSeconds * static_cast<float>(sampleRate))) {}

float EnvelopePlayer::Next() {
  const float out = level_;
  // The end of the hold is tested first, so a note let go during its attack fades from the level
  // it had reached.
  if (sample_++ >= heldSamples_) {
    level_ *= releaseFactor_;
  } else if (attacking_) {
    level_ = std::min(level_ + attackStep_, 1.0f);
    attacking_ = level_ < 1.0f;
  } else {
    level_ = sustain_ + (level_ - sustain_) * decayFactor_;
  }
  return out;
}

void BandPass::Set(float centreHz, float q, int sampleRate) {
  // Kept below half the sample rate, the highest frequency samples can carry.
  const float w = static_cast<float>(kTwoPi) * std::clamp(centreHz, 10.0f, 0.45f * static_cast<float>(sampleRate)) /
                  static_cast<float>(sampleRate);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float in) {
  // There is no x1_ term because that coefficient is zero in this filter; x1_ is kept only to
  // become x2_ next time.
  const float out = b0_ * in + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = in;
  y2_ = y1_;
  y1_ = out;
  return out;
}

}  // namespace gv::synth
