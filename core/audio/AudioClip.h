#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gv {

/// A sound made by the game itself: its length is known up front, its samples are rendered only
/// when a back end that plays sound asks for them (a silent back end never does). The samples are
/// mono floats; parts mix into the buffer one after another, so a long clip (a piece of music) can
/// be rendered a part at a time between frames.
struct AudioClip {
  /// Mixes one part into the whole clip's buffer (a sound's layer, a bar of music). A part may
  /// write anywhere in the buffer; music wraps its ringing notes round to the start, so the loop
  /// point has no seam.
  using Part = std::function<void(std::span<float> clip)>;

  std::string name;
  int sampleRate = 22050;  ///< samples per second
  int length = 0;          ///< samples
  std::vector<Part> parts;
  /// Loudest sample after rendering, 0 … 1: the rendered parts are scaled so their peak lands
  /// here, which leaves headroom for the sounds that play at once.
  float peak = 0.7f;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(length) / sampleRate : 0.0; }
};

/// The finished samples of a clip: the mixed parts scaled to the clip's peak, as 16-bit integers.
std::vector<int16_t> FinishClipSamples(std::span<const float> mixed, float peak);

}  // namespace gv
