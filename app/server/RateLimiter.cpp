/*
 * Keeps a token bucket for each key and refills it only when a request comes, from the time passed
 * since the last one, so no timer is needed. The sweep of full buckets also runs inside Allow,
 * under the same lock.
 */
#include "app/server/RateLimiter.h"

#include <algorithm>

namespace gv {

namespace {
constexpr int64_t kSweepEveryMs = 60'000;
}

bool RateLimiter::Allow(const std::string& key, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  if (nowMs - lastSweepMs_ >= kSweepEveryMs) ForgetFullBuckets(nowMs);
  auto [place, added] = buckets_.try_emplace(key, Bucket{limit_.burst, nowMs});
  Bucket& bucket = place->second;
  // A clock that steps back counts as no time passed, and filledAtMs below never moves back, so no
  // span is credited twice.
  const double elapsedSeconds = static_cast<double>(std::max<int64_t>(nowMs - bucket.filledAtMs, 0)) / 1000.0;
  // At 10 tokens a second, an empty bucket holds 2.5 after 250 ms: two requests pass and 0.5
  // stays.
  bucket.tokens = std::min(limit_.burst, bucket.tokens + elapsedSeconds * limit_.perSecond);
  bucket.filledAtMs = std::max(bucket.filledAtMs, nowMs);
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

// The caller must hold mutex_. Dropping a full bucket loses nothing, since a new one starts at
// burst.
void RateLimiter::ForgetFullBuckets(int64_t nowMs) {
  lastSweepMs_ = nowMs;
  std::erase_if(buckets_, [&](const auto& entry) {
    const double elapsedSeconds = static_cast<double>(nowMs - entry.second.filledAtMs) / 1000.0;
    return entry.second.tokens + elapsedSeconds * limit_.perSecond >= limit_.burst;
  });
}

}  // namespace gv
