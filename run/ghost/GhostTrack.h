#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gv {

class Player;

/// Where a skater was and how it rode, one entry per step of its run: what a ghost needs to ride
/// the same course again beside another skater.
struct GhostStep {
  /// What the skater was doing, as bits of `pose`.
  enum Pose : uint8_t {
    kMidair = 1u << 0,
    kGrind = 1u << 1,
    kManual = 1u << 2,
    kGrab = 1u << 3,
    kWallRide = 1u << 4,
    kLost = 1u << 5,
  };

  float distance = 0.0f;  ///< units travelled along the course since the start
  float x = 0.0f;         ///< across the course
  float y = 0.0f;         ///< height
  uint8_t pose = 0;

  bool Is(Pose bit) const { return (pose & bit) != 0; }
};

/// A skater's run as a ghost rides it: its steps in order.
class GhostTrack {
 public:
  /// Notes where `skater` is now, `distance` along the course, as the next step (the distance is
  /// given since the skater counts a step's travel only after it has shifted the scene).
  void Add(const Player& skater, float distance);
  void Add(const GhostStep& step) { steps_.push_back(step); }

  /// The step'th step; the last one once the track has run out (the ghost stays where its run
  /// ended). Nothing for an empty track.
  const GhostStep* At(size_t step) const;
  size_t Size() const { return steps_.size(); }
  bool Empty() const { return steps_.empty(); }

  /// The track as bytes to store: "GVGT", the step count and the body's size as varints, then the
  /// body compressed. The body holds each step as changes from the step before: distance, x and
  /// y in millimetres as zigzag varints, and the pose byte. A millimetre is far below what the
  /// eye can tell on a ghost, and a ten-minute ride keeps to a few tens of kilobytes.
  std::vector<uint8_t> Encode() const;
  /// The track the bytes hold; nothing, with the reason in `error`, for bytes that are not one.
  static std::optional<GhostTrack> Decode(std::span<const uint8_t> bytes, std::string& error);

 private:
  std::vector<GhostStep> steps_;
};

}  // namespace gv
