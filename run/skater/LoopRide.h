#pragma once

namespace gv {

class Loop;
class SkaterMover;

/// Going round a loop along the course, on the mover's loop state (currentLoop,
/// loopProgressDistance). From the loop's trigger the skater rides on normally until it reaches
/// the loop's middle; from there it travels one turn of the loop's circumference at its forward
/// speed, round the loop's box in the y-z plane and drifting across it in x, while the course
/// stands still; then it rolls on at its resting z, with the course scrolling again, until the
/// loop has passed behind it.
class LoopRide {
 public:
  /// The skater's volume entered the loop's trigger: the loop is ridden unless one already is.
  static void EnterLoop(SkaterMover& mover, Loop& loop);
  /// One fixed step of length dt on the loop; false while the skater still approaches the
  /// loop's middle (or rides no loop), when the normal axis moves run instead.
  static bool FixedUpdateFrame(SkaterMover& mover, float dt);

 private:
  static void RideRound(SkaterMover& mover, const Loop& loop, float dt, float progress);
  static void RollOut(SkaterMover& mover, const Loop& loop, float dt);
  static void Clear(SkaterMover& mover);
};

}  // namespace gv
