/*
 * Turns mixed float samples into 16-bit ones in two passes: find the loudest, then scale.
 */
#include "core/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace gv {

std::vector<int16_t> FinishClipSamples(std::span<const float> mixed, float peak) {
  float loudest = 0.0f;
  for (const float s : mixed) loudest = std::max(loudest, std::fabs(s));
  // Silent or empty input gets scale 0 instead of a division by zero.
  const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
  std::vector<int16_t> samples(mixed.size());
  std::transform(mixed.begin(), mixed.end(), samples.begin(), [scale](float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767.0f));
  });
  return samples;
}

}  // namespace gv
