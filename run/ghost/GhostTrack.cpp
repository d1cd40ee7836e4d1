/*
 * Records a skater's steps and turns them into compact bytes and back. Encode rounds each step to
 * millimetres, writes the differences from the step before as zigzag varints followed by the pose
 * byte, and compresses that body behind a short header. Decode reverses this in the same field
 * order and returns a track only if the header, the body and its exact length agree. Both
 * directions start their running totals at zero, so the first step is stored whole.
 */
#include "run/ghost/GhostTrack.h"

#include <algorithm>
#include <cmath>

#include "run/replay/ByteCompression.h"
#include "run/skater/Player.h"

namespace gv {

namespace {
constexpr uint8_t kMagic[4] = {'G', 'V', 'G', 'T'};
constexpr float kUnitsPerMillimetre = 0.001f;
/// Far beyond any ride (two hours of steps): a count above it is a damaged file, not a ride.
constexpr uint64_t kMostSteps = 2u * 60u * 60u * 60u;

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC, 0x02.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

// Folds the sign into the lowest bit so that small negative changes stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3.
void PutZigzag(std::vector<uint8_t>& out, int64_t value) {
  PutVarint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

int64_t Millimetres(float units) { return static_cast<int64_t>(std::lround(units / kUnitsPerMillimetre)); }

/// Reads what PutVarint and PutZigzag wrote; every read fails once the bytes run out.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::optional<uint64_t> Varint() {
    uint64_t value = 0;
    // Ten bytes cover 64 bits; a tenth byte that still asks for more ends the loop and the read
    // fails.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return std::nullopt;
      const uint8_t byte = bytes_[at_++];
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  std::optional<int64_t> Zigzag() {
    const std::optional<uint64_t> folded = Varint();
    if (!folded) return std::nullopt;
    // The lowest bit selects whether the rest is inverted: 3 gives 1 ^ -1, which is -2.
    return static_cast<int64_t>(*folded >> 1) ^ -static_cast<int64_t>(*folded & 1);
  }
  std::optional<uint8_t> Byte() {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }
  std::span<const uint8_t> Rest() const { return bytes_.subspan(at_); }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};
}  // namespace

void GhostTrack::Add(const Player& skater, float distance) {
  const PlayerPoints& points = skater.points;
  const Vec3 position = skater.Position();
  // The bits combine, so a grab in the air is stored as 1 + 8 = 9.
  uint8_t pose = 0;
  if (!skater.Grounded()) pose |= GhostStep::kMidair;
  if (points.isGrinding) pose |= GhostStep::kGrind;
  if (points.isInManual) pose |= GhostStep::kManual;
  if (points.isGrab) pose |= GhostStep::kGrab;
  if (points.isWallRide) pose |= GhostStep::kWallRide;
  if (skater.HasLost()) pose |= GhostStep::kLost;
  steps_.push_back({distance, position.x, position.y, pose});
}

const GhostStep* GhostTrack::At(size_t step) const {
  if (steps_.empty()) return nullptr;
  return &steps_[step < steps_.size() ? step : steps_.size() - 1];
}


std::vector<uint8_t> GhostTrack::Encode() const {
  std::vector<uint8_t> body;
  int64_t distance = 0, x = 0, y = 0;
  for (const GhostStep& step : steps_) {
    // Positions are rounded before they are subtracted, so rounding errors do not add up along the
    // ride: 1.0004 and 1.0008 become 1000 and 1001, stored as 1000 and 1.
    const int64_t nextDistance = Millimetres(step.distance), nextX = Millimetres(step.x), nextY = Millimetres(step.y);
    PutZigzag(body, nextDistance - distance);
    PutZigzag(body, nextX - x);
    PutZigzag(body, nextY - y);
    body.push_back(step.pose);
    distance = nextDistance;
    x = nextX;
    y = nextY;
  }
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutVarint(out, steps_.size());
  PutVarint(out, body.size());
  const std::vector<uint8_t> packed = ByteCompression::Compress(body);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::optional<GhostTrack> GhostTrack::Decode(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    error = "not a ghost track";
    return std::nullopt;
  }
  ByteReader header(bytes.subspan(sizeof kMagic));
  const std::optional<uint64_t> count = header.Varint();
  const std::optional<uint64_t> size = header.Varint();
  // A step takes at most three ten-byte varints and one pose byte, hence 31. The count is checked
  // first, which keeps the product small and bounds both the decompressed size and the reserve
  // below.
  if (!count || !size || *count > kMostSteps || *size > *count * 31) {
    error = "the ghost track's header is damaged";
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> body = ByteCompression::Decompress(header.Rest(), static_cast<size_t>(*size));
  if (!body) {
    error = "the ghost track's steps are damaged";
    return std::nullopt;
  }
  GhostTrack track;
  track.steps_.reserve(static_cast<size_t>(*count));
  ByteReader reader(*body);
  int64_t distance = 0, x = 0, y = 0;
  for (uint64_t i = 0; i < *count; ++i) {
    // The three reads run from left to right and must match the order in which Encode writes them.
    const std::optional<int64_t> dDistance = reader.Zigzag(), dX = reader.Zigzag(), dY = reader.Zigzag();
    const std::optional<uint8_t> pose = reader.Byte();
    if (!dDistance || !dX || !dY || !pose) {
      error = "the ghost track ends before its last step";
      return std::nullopt;
    }
    distance += *dDistance;
    x += *dX;
    y += *dY;
    track.steps_.push_back({static_cast<float>(distance) * kUnitsPerMillimetre, static_cast<float>(x) * kUnitsPerMillimetre,
                            static_cast<float>(y) * kUnitsPerMillimetre, *pose});
  }
  // Leftover bytes mean that the count and the body disagree, so the whole track is refused.
  if (!reader.AtEnd()) {
    error = "the ghost track holds more than its steps";
    return std::nullopt;
  }
  return track;
}

}  // namespace gv
