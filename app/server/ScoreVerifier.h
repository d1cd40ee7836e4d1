#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gv {

/// What replaying a posted score's recording showed.
struct ScoreCheck {
  enum class Outcome {
    Reproduced,     ///< the replay ended with the posted score
    Differs,        ///< the replay ran and ended with another score
    Unreadable,     ///< the recording is damaged, truncated or not a recording
    Unavailable,    ///< this server cannot replay recordings
  };
  Outcome outcome = Outcome::Unavailable;
  int64_t replayedScore = 0;  ///< when the replay ran
  std::string detail;         ///< why, for the refusal's message
};

/// Checks a posted score by replaying its recording headless.
class ScoreVerifier {
 public:
  virtual ~ScoreVerifier() = default;
  virtual ScoreCheck Check(int64_t postedScore, const std::vector<uint8_t>& recording) = 0;
};

}  // namespace gv
