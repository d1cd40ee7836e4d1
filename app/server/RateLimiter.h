#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace gv {

struct RateLimit {
  double perSecond = 10.0;  ///< requests a key may make per second in the long run
  double burst = 30.0;      ///< requests a key may make at once after a quiet spell
};

/// Token buckets by key (a player id, a network address): each key's bucket fills at perSecond up
/// to burst, and a request takes one token or is refused. The buckets live in this server's
/// memory: behind a load balancer each server limits what reaches it. Keys quiet long enough to
/// have full buckets are forgotten, so the table stays as small as the set of busy keys.
class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit) : limit_(limit) {}

  /// Takes a token of key's bucket at time nowMs; false when the bucket is empty.
  bool Allow(const std::string& key, int64_t nowMs);

 private:
  struct Bucket {
    double tokens = 0;
    int64_t filledAtMs = 0;
  };
  void ForgetFullBuckets(int64_t nowMs);

  RateLimit limit_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
  int64_t lastSweepMs_ = 0;
};

}  // namespace gv
