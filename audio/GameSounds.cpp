#include "audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/GameClips.h"
#include "core/audio/Sequencer.h"
#include "core/audio/Synth.h"

namespace gv::game_sounds {

namespace {

using namespace synth;
constexpr int kRate = GameClips::kSampleRate;
constexpr float kDt = 1.0f / kRate;

int Samples(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

AudioClip EmptyClip(std::string name, float seconds, float peak) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kRate;
  clip.length = Samples(seconds);
  clip.peak = peak;
  return clip;
}

/// A one-shot clip of `seconds` whose single part writes it sample by sample.
AudioClip Effect(std::string name, float seconds, float peak, std::function<float(float t)> sample) {
  AudioClip clip = EmptyClip(std::move(name), seconds, peak);
  clip.parts.push_back([sample = std::move(sample)](std::span<float> out) {
    for (size_t i = 0; i < out.size(); ++i) out[i] += sample(static_cast<float>(i) * kDt);
  });
  return clip;
}

/// A seamless loop of `seconds`: a little more than the loop is generated, and the overhang is
/// faded out over the loop's faded-in start, so the end runs into the start without a click.
AudioClip Loop(std::string name, float seconds, float peak, std::function<float(float t)> sample) {
  AudioClip clip = EmptyClip(std::move(name), seconds, peak);
  clip.parts.push_back([sample = std::move(sample)](std::span<float> out) {
    const long length = static_cast<long>(out.size());
    const long fade = length / 5;
    for (long i = 0; i < length + fade; ++i) {
      float gain = 1.0f;
      if (i < fade) gain = static_cast<float>(i) / static_cast<float>(fade);
      if (i >= length) gain = static_cast<float>(length + fade - i) / static_cast<float>(fade);
      MixWrapped(out, i, gain * sample(static_cast<float>(i) * kDt));
    }
  });
  return clip;
}

/// A falling sine knock (the board's deck or a body hitting the ground).
struct Knock {
  float fromHz, toHz, sweep, decay;
  double phase = 0;
  float Next(float t) {
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / sweep);
    phase += hz * kDt;
    return Sine(phase) * std::exp(-t / decay);
  }
};

/// A burst of filtered noise: the crack of wood, the scuff of a shoe.
struct Burst {
  Noise noise;
  BandPass band;
  float decay;
  Burst(uint32_t seed, float hz, float q, float decaySeconds) : noise(seed), band(hz, q, kRate), decay(decaySeconds) {}
  float Next(float t) { return band.Process(noise.Next()) * std::exp(-t / decay); }
};

/// Inharmonic partials of struck metal (a rail), each with its own ring time.
float Metal(float t, std::initializer_list<float> partialsHz, float ring) {
  float sum = 0.0f;
  float weight = 1.0f;
  for (const float hz : partialsHz) {
    sum += weight * Sine(static_cast<double>(hz) * t) * std::exp(-t / (ring * weight));
    weight *= 0.72f;
  }
  return sum;
}

}  // namespace

AudioClip Rolling() {
  // Urethane on asphalt: a low rumble, a grainy hiss above it and the tick of the pavement's
  // joints four times a second. The loop's pitch follows the skater's speed.
  return Loop("skate/roll", 1.0f, 0.55f,
              [noise = Noise(11), rumble = LowPass(260.0f, kRate), grit = BandPass(1400.0f, 0.8f, kRate),
               tick = Burst(12, 2400.0f, 2.0f, 0.008f)](float t) mutable {
                const float raw = noise.Next();
                const float joint = std::fmod(t, 0.25f);
                const float wobble = 0.8f + 0.2f * Sine(3.0 * t);
                return 1.6f * rumble.Process(raw) * wobble + 0.18f * grit.Process(raw) +
                       0.5f * tick.Next(joint);
              });
}

AudioClip Grinding() {
  // Steel trucks sliding on a steel rail: narrow bands of noise that ring like the rail, a slow
  // waver in the pressure and gritty scrape under it.
  return Loop("skate/grind", 1.2f, 0.6f,
              [noise = Noise(21), a = BandPass(2150.0f, 14.0f, kRate), b = BandPass(3420.0f, 18.0f, kRate),
               c = BandPass(5100.0f, 10.0f, kRate), scrape = BandPass(900.0f, 0.7f, kRate)](float t) mutable {
                const float raw = noise.Next();
                const float pressure = 0.75f + 0.25f * Sine(2.5 * t) * Sine(0.83 * t + 0.3);
                return pressure * (a.Process(raw) * 3.0f + b.Process(raw) * 2.4f + c.Process(raw) * 1.5f) +
                       0.35f * scrape.Process(raw);
              });
}

AudioClip Ollie() {
  // The tail snapping on the ground, then the deck's hollow knock as it leaves.
  return Effect("skate/ollie", 0.3f, 0.8f,
                [snap = Burst(31, 3200.0f, 1.2f, 0.006f), wood = Burst(32, 1100.0f, 3.0f, 0.03f),
                 knock = Knock{210.0f, 95.0f, 0.02f, 0.07f}](float t) mutable {
                  return 1.4f * snap.Next(t) + 0.8f * wood.Next(t) + 0.9f * knock.Next(t);
                });
}

AudioClip OllieFromRail() {
  // The same pop off steel: the trucks leave the rail with a short ring.
  return Effect("skate/ollie-rail", 0.45f, 0.8f,
                [snap = Burst(41, 3000.0f, 1.2f, 0.006f), knock = Knock{200.0f, 100.0f, 0.02f, 0.06f}](float t) mutable {
                  return 1.3f * snap.Next(t) + 0.7f * knock.Next(t) + 0.35f * Metal(t, {1870.0f, 2790.0f, 4410.0f}, 0.09f);
                });
}

AudioClip KickFlip() {
  // The board spinning through the air (a rising whoosh) and the feet catching it.
  return Effect("skate/kickflip", 0.34f, 0.7f,
                [noise = Noise(51), band = BandPass(700.0f, 2.5f, kRate),
                 catchClick = Burst(52, 2600.0f, 1.5f, 0.01f)](float t) mutable {
                  band.Set(700.0f + 2400.0f * std::min(t / 0.2f, 1.0f), 2.5f, kRate);
                  const float swell = std::sin(static_cast<float>(kTwoPi) * 0.5f * std::min(t / 0.24f, 1.0f));
                  const float whoosh = band.Process(noise.Next()) * swell * swell;
                  return 1.6f * whoosh + (t > 0.25f ? 1.2f * catchClick.Next(t - 0.25f) : 0.0f);
                });
}

AudioClip Push() {
  // A shoe scuffing the ground, then the wheels taking up the roll.
  return Effect("skate/push", 0.5f, 0.6f,
                [scuff = Burst(61, 700.0f, 0.9f, 0.07f), noise = Noise(62), rumble = LowPass(240.0f, kRate)](float t) mutable {
                  const float roll = rumble.Process(noise.Next()) * std::min(t / 0.25f, 1.0f) * std::exp(-t / 0.35f);
                  return 0.9f * scuff.Next(t) + 2.2f * roll;
                });
}

AudioClip Landing() {
  // Four wheels hitting the ground: a heavy thud, the deck's crack and the trucks' rattle.
  return Effect("skate/land", 0.45f, 0.85f,
                [thud = Knock{120.0f, 48.0f, 0.03f, 0.11f}, crack = Burst(71, 1500.0f, 1.4f, 0.03f),
                 rattle = Burst(72, 3600.0f, 4.0f, 0.012f)](float t) mutable {
                  const float bounce = std::fmod(t, 0.045f);
                  return 1.2f * thud.Next(t) + 0.9f * crack.Next(t) + (t < 0.14f ? 0.4f * rattle.Next(bounce) : 0.0f);
                });
}

AudioClip LandingOnRail() {
  // Trucks slamming onto a rail: the rail clangs and rings on.
  return Effect("skate/land-rail", 0.8f, 0.8f,
                [impact = Burst(81, 2000.0f, 1.0f, 0.02f), thud = Knock{140.0f, 70.0f, 0.02f, 0.06f}](float t) mutable {
                  return 0.9f * impact.Next(t) + 0.6f * thud.Next(t) + 0.6f * Metal(t, {620.0f, 1213.0f, 1776.0f, 2634.0f}, 0.35f);
                });
}

AudioClip Splash() {
  // A body falling into water: a broad splash that dulls as it falls back, and bubbles after.
  return Effect("skate/splash", 0.95f, 0.75f,
                [noise = Noise(91), body = LowPass(3000.0f, kRate), bubbles = Noise(92), bubblePhase = 0.0,
                 bubbleStart = 0.0f, bubbleHz = 400.0f](float t) mutable {
                  body.SetCutoff(350.0f + 2800.0f * std::exp(-t / 0.18f), kRate);
                  const float wash = body.Process(noise.Next()) * std::min(t / 0.012f, 1.0f) * std::exp(-t / 0.32f);
                  // A new bubble every few hundredths of a second, each a short upward chirp.
                  if (t - bubbleStart > 0.045f && t > 0.15f) {
                    bubbleStart = t;
                    bubbleHz = 300.0f + 500.0f * (0.5f + 0.5f * bubbles.Next());
                  }
                  const float age = t - bubbleStart;
                  bubblePhase += bubbleHz * (1.0f + 6.0f * age) * kDt;
                  const float bubble = t > 0.15f ? Sine(bubblePhase) * std::exp(-age / 0.012f) * std::exp(-(t - 0.15f) / 0.3f) : 0.0f;
                  return 2.2f * wash + 0.35f * bubble;
                });
}

AudioClip Crash() {
  // Skater and board hitting an obstacle: a heavy impact, then the board clattering away.
  return Effect("skate/crash", 1.1f, 0.9f,
                [noise = Noise(101), body = LowPass(1800.0f, kRate), thud = Knock{95.0f, 38.0f, 0.04f, 0.2f},
                 clack = Burst(102, 1300.0f, 3.0f, 0.025f)](float t) mutable {
                  const float impact = body.Process(noise.Next()) * std::exp(-t / 0.16f);
                  // The board bounces three times, each lower and quieter.
                  float board = 0.0f;
                  const float bounces[] = {0.22f, 0.47f, 0.66f};
                  for (int i = 0; i < 3; ++i) {
                    const float since = t - bounces[i];
                    if (since >= 0.0f && since < 0.12f) board += clack.Next(since) * (1.0f - 0.28f * static_cast<float>(i));
                  }
                  return 2.0f * impact + 1.3f * thud.Next(t) + 0.8f * board;
                });
}

AudioClip Coin() {
  // The bright two-note chime of a pickup: a short B, then a ringing E a fourth above.
  return Effect("pickup/coin", 0.42f, 0.6f, [](float t) {
    const bool second = t >= 0.065f;
    const float since = second ? t - 0.065f : t;
    const float hz = second ? NoteHz(88.0f) : NoteHz(83.0f);
    const float level = second ? std::exp(-since / 0.11f) : 1.0f;
    const double phase = static_cast<double>(hz) * since;
    return level * (0.6f * Pulse(phase, 0.25f) + 0.4f * Triangle(phase)) * std::min(since / 0.002f, 1.0f);
  });
}

AudioClip Powerup() {
  // A quick rising arpeggio with a shimmer over it.
  return Effect("pickup/powerup", 0.7f, 0.6f, [](float t) {
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};
    const int step = std::min(static_cast<int>(t / 0.06f), 4);
    const float since = t - 0.06f * static_cast<float>(step);
    const double phase = static_cast<double>(NoteHz(notes[step])) * since;
    const float ring = step == 4 ? std::exp(-since / 0.2f) : 1.0f;
    return ring * (0.55f * Triangle(phase) + 0.25f * Pulse(phase * 2.0, 0.5f) + 0.2f * Sine(phase * 3.01));
  });
}

AudioClip PowerupEnding() {
  // Three falling blips, the powerup's arpeggio run down: its last seconds have begun.
  return Effect("pickup/powerup-ending", 0.5f, 0.6f, [](float t) {
    const float notes[] = {84.0f, 79.0f, 72.0f};
    const int step = std::min(static_cast<int>(t / 0.14f), 2);
    const float since = t - 0.14f * static_cast<float>(step);
    const double phase = static_cast<double>(NoteHz(notes[step])) * since;
    const float level = std::exp(-since / 0.06f) * std::min(since / 0.003f, 1.0f);
    return level * (0.7f * Triangle(phase) + 0.3f * Pulse(phase, 0.5f));
  });
}

AudioClip ButtonClick() {
  // A dry wooden tock with a tick on top, short enough for quick taps in a row.
  return Effect("ui/click", 0.08f, 0.7f,
                [tock = Knock{1700.0f, 950.0f, 0.004f, 0.016f}, tick = Burst(91, 4200.0f, 2.0f, 0.003f)](float t) mutable {
                  return 1.0f * tock.Next(t) + 0.5f * tick.Next(t);
                });
}

}  // namespace gv::game_sounds
