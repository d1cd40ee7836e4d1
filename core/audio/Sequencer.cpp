/*
 * Converts a piece written in beats into a clip whose parts each render one note when they are
 * called later.
 */
#include "core/audio/Sequencer.h"

#include <cmath>

#include "core/audio/Synth.h"

namespace gv {

AudioClip SequenceClip(std::shared_ptr<const SequencedPiece> piece, int sampleRate, float peak) {
  AudioClip clip;
  clip.name = piece->name;
  clip.sampleRate = sampleRate;
  clip.peak = peak;
  // 120 beats a minute at 22050 Hz gives 11025 samples a beat, so 8 bars of 4 beats make 352800
  // samples.
  const double samplesPerBeat = 60.0 / piece->beatsPerMinute * sampleRate;
  clip.length = static_cast<int>(std::lround(samplesPerBeat * piece->beatsPerBar * piece->bars));
  for (size_t index = 0; index < piece->notes.size(); ++index) {
    const SequencedNote& n = piece->notes[index];
    // Skipped here so that the part below can index the instruments unchecked.
    if (n.instrument < 0 || n.instrument >= static_cast<int>(piece->instruments.size())) continue;
    NoteSpan span;
    span.start = static_cast<int>(std::lround(n.beat * samplesPerBeat));
    span.held = static_cast<int>(std::lround(n.beats * samplesPerBeat));
    span.note = n.note;
    span.hz = synth::NoteHz(n.note);
    span.velocity = n.velocity;
    span.sampleRate = sampleRate;
    // Holding the shared pointer keeps the notes and instruments alive as long as the clip's
    // parts.
    clip.parts.push_back([piece, index, span](std::span<float> loop) {
      piece->instruments[static_cast<size_t>(piece->notes[index].instrument)](loop, span);
    });
  }
  return clip;
}

}  // namespace gv
