#pragma once

#include <string>
#include <vector>

#include "app/server/ScoreVerifier.h"

namespace gv::testing {

/// Stands in for the replay: a recording here is the text "score N", and it "replays" to N.
class TextScoreVerifier final : public ScoreVerifier {
 public:
  ScoreCheck Check(int64_t postedScore, const std::vector<uint8_t>& recording) override {
    const std::string text(recording.begin(), recording.end());
    if (!text.starts_with("score ")) return {ScoreCheck::Outcome::Unreadable, 0, "not a recording"};
    const int64_t replayed = std::stoll(text.substr(6));
    return {replayed == postedScore ? ScoreCheck::Outcome::Reproduced : ScoreCheck::Outcome::Differs, replayed, ""};
  }

  static std::vector<uint8_t> RecordingOf(long long score) {
    const std::string text = "score " + std::to_string(score);
    return {text.begin(), text.end()};
  }
};

}  // namespace gv::testing
