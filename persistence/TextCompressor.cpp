/*
 * Compresses text into literal runs and copies of earlier bytes, and unpacks them again. Both
 * directions work on one history, the dictionary followed by the text, so even the first bytes of
 * the text can be copies from the dictionary. Compress asks MatchFinder for the longest copy at
 * each position and gathers unmatched bytes until the next copy or the end. Decompress must be
 * given the same dictionary and the exact text length, since the tokens hold neither.
 */
#include "persistence/TextCompressor.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace gv {

namespace {

constexpr int kHashBits = 13;
constexpr size_t kChainDepth = 48;  // candidates tried per position: plenty for saved text
constexpr size_t kNoPosition = SIZE_MAX;

// Reads three bytes, so callers first check that enough history is left. Keeping the top 13 bits
// of the product gives 0 to 8191, an index into head_.
uint32_t HashOf3(const std::string& history, size_t at) {
  const uint32_t v = static_cast<uint8_t>(history[at]) | static_cast<uint8_t>(history[at + 1]) << 8 |
                     static_cast<uint32_t>(static_cast<uint8_t>(history[at + 2])) << 16;
  return (v * 2654435761U) >> (32 - kHashBits);
}

void PutVarint(std::vector<uint8_t>& out, size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

/// A varint of at most 4 bytes (28 bits) at `next`, which moves past it; nothing when cut short.
std::optional<size_t> TakeVarint(const std::vector<uint8_t>& tokens, size_t& next) {
  size_t value = 0;
  for (int shift = 0; shift <= 21; shift += 7) {
    if (next == tokens.size()) return std::nullopt;
    const uint8_t byte = tokens[next++];
    value |= size_t{byte & 0x7FU} << shift;
    if ((byte & 0x80U) == 0) return value;
  }
  return std::nullopt;
}

/// Hash chains over the dictionary and the text: the latest earlier position of each 3-byte
/// prefix, and for every position the one before it with the same hash.
class MatchFinder {
 public:
  // Keeps only a reference, so the history must outlive the finder and stay unchanged.
  explicit MatchFinder(const std::string& history) : history_(history), previous_(history.size(), kNoPosition) {
    std::fill(std::begin(head_), std::end(head_), kNoPosition);
  }

  // Positions must be inserted in rising order, which makes each chain run from newest to oldest.
  // The last few positions are skipped, being too near the end to start a match.
  void Insert(size_t at) {
    if (at + kMinMatchLength > history_.size()) return;
    const uint32_t hash = HashOf3(history_, at);
    previous_[at] = head_[hash];
    head_[hash] = at;
  }

  /// The longest earlier copy of the bytes at `at` (length, distance); length 0 when none.
  std::pair<size_t, size_t> Longest(size_t at) const {
    size_t bestLength = 0, bestDistance = 0;
    if (at + kMinMatchLength > history_.size()) return {0, 0};
    const size_t limit = std::min(TextCompressor::kMaxMatch, history_.size() - at);
    size_t candidate = head_[HashOf3(history_, at)];
    for (size_t tried = 0; candidate != kNoPosition && tried < kChainDepth; ++tried, candidate = previous_[candidate]) {
      // Later candidates on the chain are older still, so the first one outside the window ends
      // the search.
      if (at - candidate > TextCompressor::kWindow) break;
      size_t length = 0;
      while (length < limit && history_[candidate + length] == history_[at + length]) ++length;
      // Bytes are compared because different prefixes can share a hash. On equal lengths the
      // nearer candidate wins, which keeps the distance varint short.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = at - candidate;
        if (length == limit) break;
      }
    }
    return {bestLength, bestDistance};
  }

 private:
  static constexpr size_t kMinMatchLength = TextCompressor::kMinMatch;
  const std::string& history_;
  size_t head_[size_t{1} << kHashBits];
  std::vector<size_t> previous_;
};

void FlushLiterals(std::vector<uint8_t>& out, std::string_view literals) {
  while (!literals.empty()) {
    const size_t run = std::min(literals.size(), TextCompressor::kMaxLiteralRun);
    // Storing the length less one lets tokens 00 to 7F stand for 1 to 128 bytes: a lone "a" is
    // written as 00 61.
    out.push_back(static_cast<uint8_t>(run - 1));
    out.insert(out.end(), literals.begin(), literals.begin() + static_cast<std::ptrdiff_t>(run));
    literals.remove_prefix(run);
  }
}

}  // namespace

std::vector<uint8_t> TextCompressor::Compress(std::string_view text, std::string_view dictionary) {
  const std::string history = std::string(dictionary) + std::string(text);
  auto finder = std::make_unique<MatchFinder>(history);
  // The dictionary is only indexed, not written out.
  for (size_t at = 0; at < dictionary.size(); ++at) finder->Insert(at);
  std::vector<uint8_t> out;
  size_t at = dictionary.size(), literalStart = at;
  while (at < history.size()) {
    const auto [length, distance] = finder->Longest(at);
    if (length < kMinMatch) {
      // A position is inserted after its search, otherwise it would find itself at distance 0.
      finder->Insert(at++);
      continue;
    }
    FlushLiterals(out, std::string_view(history).substr(literalStart, at - literalStart));
    if (length >= kLongMatch) {
      // FF marks a long copy with the rest of its length in a varint. Decompress starts from
      // kMinMatch + 127 for this token, so kLongMatch has to equal that sum.
      out.push_back(0xFF);
      PutVarint(out, length - kLongMatch);
    } else {
      out.push_back(static_cast<uint8_t>(0x80 + length - kMinMatch));
    }
    PutVarint(out, distance);
    // Positions inside the copy are indexed too, so later text can match from the middle of it.
    for (const size_t end = at + length; at < end; ++at) finder->Insert(at);
    literalStart = at;
  }
  FlushLiterals(out, std::string_view(history).substr(literalStart));
  return out;
}

std::optional<std::string> TextCompressor::Decompress(const std::vector<uint8_t>& tokens, std::string_view dictionary,
                                                      size_t length) {
  std::string history(dictionary);
  const size_t end = dictionary.size() + length;
  history.reserve(end);
  size_t next = 0;
  while (next < tokens.size()) {
    const uint8_t token = tokens[next++];
    if (token < 0x80) {
      const size_t run = size_t{token} + 1;
      // The first test keeps the run within the tokens, the second keeps the output within the
      // promised length.
      if (tokens.size() - next < run || history.size() + run > end) return std::nullopt;
      history.append(reinterpret_cast<const char*>(tokens.data() + next), run);
      next += run;
      continue;
    }
    size_t copy = size_t{token} - 0x80 + kMinMatch;
    if (token == 0xFF) {
      const std::optional<size_t> further = TakeVarint(tokens, next);
      if (!further) return std::nullopt;
      copy += *further;
    }
    const std::optional<size_t> distance = TakeVarint(tokens, next);
    if (!distance) return std::nullopt;
    // A distance may reach back to the dictionary's first byte but no further, and 0 would point
    // at a byte not yet made.
    if (*distance == 0 || *distance > history.size() || history.size() + copy > end) return std::nullopt;
    // Byte by byte: a copy may overlap the bytes it makes ("aaaa" from one "a").
    for (size_t from = history.size() - *distance, i = 0; i < copy; ++i) history.push_back(history[from + i]);
  }
  // Tokens that end early are refused as well, so a result has exactly the requested length.
  if (history.size() != end) return std::nullopt;
  return history.substr(dictionary.size());
}

}  // namespace gv
