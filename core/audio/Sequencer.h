#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/audio/AudioClip.h"

namespace gv {

/// One note of a sequenced piece, in beats from the start of the loop.
struct SequencedNote {
  float beat = 0;       ///< start
  float beats = 1;      ///< how long it is held
  float note = 60;      ///< note number (60 = middle C); drums read it as their own choice
  float velocity = 1;   ///< 0 … 1
  int instrument = 0;   ///< index into the piece's instruments
};

/// Where one note goes in the clip, in samples.
struct NoteSpan {
  int start = 0;      ///< first sample
  int held = 0;       ///< samples the note is held; it rings on for its release after that
  float hz = 440;
  float note = 60;
  float velocity = 1;
  int sampleRate = 22050;
};

/// Mixes one note into the loop's buffer. Samples past the end wrap round to the start, so a note
/// ringing over the loop point is heard again at the top and the loop has no seam.
using Instrument = std::function<void(std::span<float> loop, const NoteSpan& note)>;

/// A looping piece: a tempo, a length in beats and its notes played by its instruments.
struct SequencedPiece {
  std::string name;
  float beatsPerMinute = 120;
  int beatsPerBar = 4;
  int bars = 8;  ///< the loop's length; notes outside it wrap round
  std::vector<Instrument> instruments;
  std::vector<SequencedNote> notes;
};

/// The piece as a clip of exactly its length, rendered a note at a time (each note is a part).
AudioClip SequenceClip(std::shared_ptr<const SequencedPiece> piece, int sampleRate, float peak);

/// Adds `value` at `index` of a looping buffer, wrapping past either end.
inline void MixWrapped(std::span<float> loop, long index, float value) {
  const long size = static_cast<long>(loop.size());
  long wrapped = index % size;
  if (wrapped < 0) wrapped += size;
  loop[static_cast<size_t>(wrapped)] += value;
}

}  // namespace gv
