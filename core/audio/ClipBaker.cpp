/*
 * Keeps waiting clips in a queue and renders from its front, so only the front clip can be partly
 * done. Add and Prefer rely on that: they check the front's nextPart and never place a clip ahead
 * of one already started.
 */
#include "core/audio/ClipBaker.h"

#include <algorithm>
#include <chrono>

namespace gv {

void ClipBaker::Add(AudioClipId id, AudioClip clip) {
  Pending pending;
  pending.id = id;
  pending.mixed.assign(static_cast<size_t>(std::max(clip.length, 1)), 0.0f);
  pending.clip = std::move(clip);
  // Before the first longer one, though never before a clip already under way.
  const bool started = !pending_.empty() && pending_.front().nextPart > 0;
  // Clips of equal length stay in the order added; with 100 and 300 waiting, 200 goes between
  // them.
  auto at = std::find_if(pending_.begin() + (started ? 1 : 0), pending_.end(),
                         [&](const Pending& other) { return other.clip.length > pending.clip.length; });
  pending_.insert(at, std::move(pending));
}

void ClipBaker::Prefer(AudioClipId id) {
  auto found = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id.index == id.index; });
  if (found == pending_.end() || found == pending_.begin()) return;
  Pending preferred = std::move(*found);
  pending_.erase(found);
  // The clip under way keeps its place only when it has started.
  const bool started = pending_.front().nextPart > 0;
  pending_.insert(pending_.begin() + (started ? 1 : 0), std::move(preferred));
}

void ClipBaker::Bake(double budgetSeconds, const Ready& ready) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(budgetSeconds));
  // Lets one pass run even on a zero budget, so each call gets further.
  bool first = true;
  while (!pending_.empty() && (first || Clock::now() < end)) {
    first = false;
    Pending& clip = pending_.front();
    if (clip.nextPart < clip.clip.parts.size()) {
      clip.clip.parts[clip.nextPart++](clip.mixed);
      continue;
    }
    // The clip leaves the queue before ready runs, so a callback that adds clips sees a consistent
    // queue.
    Pending done = std::move(clip);
    pending_.pop_front();
    ready(done.id, FinishClipSamples(done.mixed, done.clip.peak), done.clip.sampleRate);
  }
}

}  // namespace gv
