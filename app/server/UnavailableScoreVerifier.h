#pragma once

#include "app/server/ScoreVerifier.h"

namespace gv {

/// A server that cannot replay recordings: every score is refused as unverifiable, never taken on
/// trust.
class UnavailableScoreVerifier final : public ScoreVerifier {
 public:
  ScoreCheck Check(int64_t /*postedScore*/, const std::vector<uint8_t>& /*recording*/) override {
    return {ScoreCheck::Outcome::Unavailable, 0, "this build has no replay of recordings"};
  }
};

}  // namespace gv
