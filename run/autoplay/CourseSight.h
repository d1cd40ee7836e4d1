#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"

namespace gv {

class BoxVolume;
class MovingObstacleRepeat;
class RotatingObstacle;
class SineMovingObstacle;

/// What the bot makes of one volume it sees on the course.
enum class SightKind {
  Solid,     ///< a floor from above, a crash head-on
  Rail,      ///< grindable from above, a crash head-on
  Ramp,      ///< a sloped floor the skater rolls up
  SideWall,  ///< a wall at the course's side: ridden, never a crash
  Hazard,    ///< water or a lose zone: a crash on contact
  Coin,
  Powerup,
  Food,
  PipeEntry, ///< the entry of a quarter pipe, whose ride the bot does not foresee
};

/// One volume as the bot sees it, in world space at the moment of looking.
struct SeenVolume {
  SightKind kind = SightKind::Solid;
  Vec3 min;       ///< world box (a turning obstacle's box covers its whole turn)
  Vec3 max;
  Vec3 velocity;  ///< its own motion in course coordinates, units/s; 0 for still pieces
  bool moves = false;  ///< it moves or turns: never stood on, and given a wider berth
  /// Top face of a sloped piece: height = topPoint.y - (topNormal.x·dx + topNormal.z·dz) / topNormal.y,
  /// clamped into min.y ... max.y. A flat piece has topNormal (0, 1, 0) and topPoint.y = max.y.
  Vec3 topPoint;
  Vec3 topNormal{0.0f, 1.0f, 0.0f};
  float railX = 0.0f;  ///< a rail's line: a skater landing on it is set onto this x
  float launch = 1.0f; ///< a ramp's factor on the take-off speed of a jump from it

  /// Height of the top face over (x, z) at the moment of looking.
  float TopAt(float x, float z) const;
};

/// A ramp's factor on the take-off speed of a jump from it: its RampJumpMultiplier, or 1 for a
/// plain ramp (and for a factor the run refuses, one not above 0).
float RampLaunch(const BoxVolume& ramp);

/// The bot's eyes: every volume in a band ahead of (and just behind) the skater across the whole
/// course, sorted into what it means for a skater, with each volume's own motion estimated from
/// where it was on the previous look. Reads the course through physics queries only.
class CourseSight {
 public:
  static constexpr float kBehind = 4.0f;    ///< units behind the skater still looked at
  static constexpr float kHalfWidth = 24.0f;  ///< looks this far to either side of the course's middle

  /// Looks at the course from the skater's position over `ahead` units. `courseShift` is how far
  /// the scene was moved along z since the previous look (negative: the course came closer) and
  /// `seconds` how much time passed; both turn position changes into the volumes' own motion.
  void Look(const Vec3& skater, float ahead, float courseShift, float seconds);
  /// Forgets the previous look, so no motion is guessed across a jump of the course.
  void Forget();

  const std::vector<SeenVolume>& Volumes() const { return seen_; }

 private:
  /// What is learnt of a volume the first time it is seen and kept while it stays in sight: the
  /// hazard that moves it along a known path or turn (at most one is set) and a ramp's launch.
  struct Traits {
    CompRef<RotatingObstacle> turner;
    CompRef<MovingObstacleRepeat> shuttle;
    CompRef<SineMovingObstacle> swinger;
    float launch = 1.0f;
  };
  struct Memory {
    Vec3 center;  ///< box centre at the look
    Traits traits;
  };

  void See(const BoxVolume& volume, float courseShift, float seconds);
  static Traits Learn(const BoxVolume& volume);
  /// Hazards whose motion is a known path or turn are seen as the whole region they sweep;
  /// true when the volume belongs to one.
  static bool CoverSweptRegion(const Traits& traits, SeenVolume& seen);

  std::vector<SeenVolume> seen_;
  std::vector<BoxVolume*> overlaps_;  ///< query scratch
  /// The previous look's and this look's memories, by volume id; only looked up, never walked.
  std::unordered_map<uint64_t, Memory> lastMemories_;
  std::unordered_map<uint64_t, Memory> memories_;
};

}  // namespace gv
