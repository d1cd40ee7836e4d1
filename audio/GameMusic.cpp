/*
 * Writes two loops as lists of timed notes and supplies the instruments that turn a note into
 * samples. Menu and Gameplay fill a SequencedPiece through Add and hand it to SequenceClip. An
 * instrument receives the loop buffer and one note, sets up any filter or noise afresh, and lets
 * PlayNote add its voice to the buffer, so notes overlap by summing and share no state. The pieces
 * count in beats and note numbers, twelve to the octave; the instruments work in samples, seconds
 * and hertz.
 */
#include "audio/GameMusic.h"

#include <cmath>
#include <memory>

#include "audio/GameClips.h"
#include "core/audio/Sequencer.h"
#include "core/audio/Synth.h"

namespace gv::game_music {

namespace {

using namespace synth;

/// Mixes a note sample by sample for as long as its envelope is heard.
template <typename Voice>
void PlayNote(std::span<float> loop, const NoteSpan& n, const Envelope& envelope, Voice voice) {
  const float held = static_cast<float>(n.held) / static_cast<float>(n.sampleRate);
  // The envelope decides how long the note sounds, given its held time in seconds, so the tail
  // after the release is rendered too.
  const int length = static_cast<int>(envelope.Length(held) * static_cast<float>(n.sampleRate));
  const float dt = 1.0f / static_cast<float>(n.sampleRate);
  EnvelopePlayer level(envelope, held, n.sampleRate);
  const size_t size = loop.size();
  // The start is wrapped as well as the running position, so the loop must not be empty: the
  // remainder would divide by zero.
  size_t at = static_cast<size_t>(n.start) % size;
  for (int i = 0; i < length; ++i) {
    // The voice is called once per sample in time order, which the filters, noise and running
    // phases inside the voices rely on.
    loop[at] += n.velocity * level.Next() * voice(static_cast<float>(i) * dt);
    if (++at == size) at = 0;  // past the loop's end: on at its start
  }
}

// Phases are counted in cycles, so p * 1.006 is a second saw slightly sharp that beats against the
// first, and p * 0.5 a triangle an octave below.
Instrument Pad() {
  return [](std::span<float> loop, const NoteSpan& n) {
    LowPass tone(1400.0f, n.sampleRate);
    PlayNote(loop, n, {0.25f, 0.8f, 0.7f, 0.25f}, [&](float t) {
      const double p = static_cast<double>(n.hz) * t;
      return 0.25f * tone.Process(Saw(p) + Saw(p * 1.006) + 0.5f * Triangle(p * 0.5));
    });
  };
}

// The pluck is the envelope's second value: the menu passes 0.5 and the run 0.12.
Instrument Bass(float cutoffHz, float pluck) {
  return [cutoffHz, pluck](std::span<float> loop, const NoteSpan& n) {
    LowPass tone(cutoffHz, n.sampleRate);
    PlayNote(loop, n, {0.004f, pluck, 0.45f, 0.04f}, [&](float t) {
      const double p = static_cast<double>(n.hz) * t;
      return 0.9f * tone.Process(0.6f * Pulse(p, 0.4f) + 0.6f * Triangle(p));
    });
  };
}

Instrument Bell() {
  return [](std::span<float> loop, const NoteSpan& n) {
    PlayNote(loop, n, {0.003f, 0.35f, 0.0f, 0.2f}, [&](float t) {
      const double p = static_cast<double>(n.hz) * t;
      return 0.4f * Sine(p) + 0.12f * Sine(p * 2.0) * std::exp(-t / 0.08f) + 0.08f * Sine(p * 3.97) * std::exp(-t / 0.04f);
    });
  };
}

// The vibrato shifts the phase by up to 0.0025 * hz / 5.5 cycles, 5.5 times a second, which bends
// the pitch by about 1.6 percent at most, roughly a quarter of a semitone.
Instrument Lead() {
  return [](std::span<float> loop, const NoteSpan& n) {
    LowPass tone(3200.0f, n.sampleRate);
    PlayNote(loop, n, {0.006f, 0.2f, 0.6f, 0.08f}, [&](float t) {
      // A slight vibrato once the note settles.
      const double p = static_cast<double>(n.hz) * t + 0.0025 * Sine(5.5 * t) * std::min(t / 0.2f, 1.0f) * n.hz / 5.5;
      return 0.3f * tone.Process(Pulse(p, 0.3f) + 0.5f * Saw(p * 1.003));
    });
  };
}

/// The drum kit: note 36 a kick, 38 a snare, 42 a closed hi-hat, 46 an open one.
Instrument Drums() {
  return [](std::span<float> loop, const NoteSpan& n) {
    // Seeding from the start sample makes a hit render identically each time, while hits at
    // different starts get different noise.
    Noise noise(static_cast<uint32_t>(n.start) * 2654435761u + 7u);
    const int kit = static_cast<int>(n.note);
    if (kit == 36) {
      double phase = 0;
      PlayNote(loop, n, {0.001f, 0.16f, 0.0f, 0.01f}, [&](float t) {
        // The pitch falls from 155 Hz at the start towards 45 Hz, so the phase is summed step by
        // step; multiplying the current pitch by t would give a wrong sweep.
        phase += (45.0 + 110.0 * std::exp(-t / 0.03f)) / n.sampleRate;
        return 1.1f * Sine(phase);
      });
    } else if (kit == 38) {
      BandPass body(1800.0f, 0.8f, n.sampleRate);
      PlayNote(loop, n, {0.001f, 0.09f, 0.0f, 0.01f}, [&](float t) {
        return 0.8f * body.Process(noise.Next()) + 0.35f * Sine(185.0 * t) * std::exp(-t / 0.04f);
      });
    } else {
      // Any note other than 36 and 38 lands here, and only 46 gets the long decay.
      BandPass hiss(7500.0f, 1.2f, n.sampleRate);
      const float decay = kit == 46 ? 0.12f : 0.025f;
      PlayNote(loop, n, {0.001f, decay, 0.0f, 0.01f}, [&](float) { return 0.45f * hiss.Process(noise.Next()); });
    }
  };
}

// The note's fields are filled by position, with the instrument last although it comes early in
// the parameters.
void Add(SequencedPiece& piece, int instrument, float beat, float beats, float note, float velocity = 1.0f) {
  piece.notes.push_back({beat, beats, note, velocity, instrument});
}

/// Four chords of four notes, one chord per bar, played twice over eight bars.
using Chords = float[4][4];

}  // namespace

AudioClip Menu() {
  auto piece = std::make_shared<SequencedPiece>();
  piece->name = "music/menu";
  piece->beatsPerMinute = 96;
  piece->bars = 8;
  piece->instruments = {Pad(), Bass(600.0f, 0.5f), Bell(), Drums()};
  // These values index the instrument list above, so both must keep the same order.
  enum { kPad, kBass, kBell, kDrums };
  // Cmaj7, Am7, Fmaj7, G6: warm and unhurried.
  const Chords chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  for (int bar = 0; bar < 8; ++bar) {
    const float start = static_cast<float>(bar * 4);
    const float* chord = chords[bar % 4];
    for (int i = 0; i < 4; ++i) Add(*piece, kPad, start, 3.6f, chord[i], 0.5f);
    Add(*piece, kBass, start, 1.5f, chord[0] - 24.0f);
    Add(*piece, kBass, start + 2.5f, 1.0f, chord[0] - 24.0f, 0.7f);
    // The third chord note is the fifth above the root in all four chords; in bar 0 the bass goes
    // from 36 to 43.
    Add(*piece, kBass, start + 3.5f, 0.5f, chord[2] - 24.0f, 0.6f);
    // The bells climb the chord, answered an octave higher in the second half.
    const float octave = bar >= 4 ? 12.0f : 0.0f;
    const int order[] = {0, 2, 1, 3, 2, 1, 3, 2};
    for (int step = 0; step < 8; ++step) {
      // Odd bars drop their last bell, leaving a short rest before the next chord.
      if (step == 7 && bar % 2 == 1) continue;
      Add(*piece, kBell, start + 0.5f * static_cast<float>(step), 0.4f, chord[order[step]] + 12.0f + octave,
          step % 2 == 0 ? 0.75f : 0.5f);
    }
    Add(*piece, kDrums, start, 0.5f, 36);
    Add(*piece, kDrums, start + 2.5f, 0.5f, 36, 0.6f);
    Add(*piece, kDrums, start + 1.0f, 0.5f, 38, 0.45f);
    Add(*piece, kDrums, start + 3.0f, 0.5f, 38, 0.45f);
    for (int step = 0; step < 4; ++step) Add(*piece, kDrums, start + static_cast<float>(step) + 0.5f, 0.25f, 42, 0.35f);
  }
  return SequenceClip(piece, GameClips::kSampleRate, 0.5f);
}

AudioClip Gameplay() {
  auto piece = std::make_shared<SequencedPiece>();
  piece->name = "music/gameplay";
  piece->beatsPerMinute = 128;
  piece->bars = 8;
  piece->instruments = {Pad(), Bass(900.0f, 0.12f), Lead(), Drums()};
  enum { kPad, kBass, kLead, kDrums };
  // Am, F, C, G: the run's forward push.
  const Chords chords = {{57, 60, 64, 69}, {53, 57, 60, 65}, {48, 52, 55, 60}, {55, 59, 62, 67}};
  // The riff over the first four bars, a step and its length in eighths; the last four bars
  // play it again an octave up.
  const float riff[][3] = {{0, 2, 76}, {2, 1, 74}, {3, 1, 72}, {4, 2, 74}, {6, 2, 76},
                           {8, 3, 77}, {11, 1, 76}, {12, 4, 72}, {16, 2, 72}, {18, 2, 74},
                           {20, 2, 76}, {22, 2, 79}, {24, 3, 79}, {27, 1, 77}, {28, 4, 74}};
  for (int bar = 0; bar < 8; ++bar) {
    const float start = static_cast<float>(bar * 4);
    const float* chord = chords[bar % 4];
    // The pad leaves the root to the bass and plays the upper three notes an octave down: 48, 52
    // and 57 in bar 0.
    for (int i = 0; i < 3; ++i) Add(*piece, kPad, start, 3.8f, chord[i + 1] - 12.0f, 0.35f);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The seventh eighth jumps up an octave, so bar 0 repeats 33 with a single 45.
      const float root = chord[0] - 24.0f + (eighth == 6 ? 12.0f : 0.0f);
      Add(*piece, kBass, start + 0.5f * static_cast<float>(eighth), 0.4f, root, eighth % 2 == 0 ? 0.9f : 0.6f);
    }
    for (int beat = 0; beat < 4; ++beat) Add(*piece, kDrums, start + static_cast<float>(beat), 0.5f, 36);
    Add(*piece, kDrums, start + 1.0f, 0.5f, 38, 0.8f);
    Add(*piece, kDrums, start + 3.0f, 0.5f, 38, 0.8f);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The off-beat hats are the louder ones, and the open hat closes the bar.
      Add(*piece, kDrums, start + 0.5f * static_cast<float>(eighth), 0.25f, eighth == 7 ? 46 : 42,
          eighth % 2 == 1 ? 0.5f : 0.3f);
    }
  }
  for (const int half : {0, 1}) {
    for (const auto& note : riff) {
      // Eighths become beats by halving, and the second pass starts 16 beats later. The row {11,
      // 1, 76} is played at beat 5.5, then at 21.5 as note 88. Holding each note 0.05 beats short
      // separates it from the next.
      Add(*piece, kLead, 16.0f * static_cast<float>(half) + note[0] * 0.5f, note[1] * 0.5f - 0.05f,
          note[2] + (half == 1 ? 12.0f : 0.0f), half == 1 ? 0.6f : 0.8f);
    }
  }
  return SequenceClip(piece, GameClips::kSampleRate, 0.5f);
}

}  // namespace gv::game_music
