#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gv {

/// The recording of the last run that started, in its file form, when that run scored exactly
/// `score`; nothing otherwise (no run yet, or the score is an older best another run made). What
/// a score post to the game services server carries, so the server can replay it.
std::optional<std::vector<uint8_t>> LastRunRecordingScoring(long long score);

}  // namespace gv
