#pragma once

namespace gv {

class BoxVolume;
class QuarterPipe;
class SkaterMover;

/// Riding a quarter pipe at the side of the course, on the mover's pipe state
/// (currentQuarterPipe, quarterPipeDirectionIsUp, quarterPipeMovementSpeed,
/// quarterPipeControlDelay). The skater enters from the pipe's trigger, then, instead of its
/// three axis moves, travels along the pipe's curve at a signed speed (positive toward +x) set by
/// the steering, until it is launched off the lip (and grabs) or rolls out at the foot back onto
/// the course with the pipe's speed as sideways speed. The course keeps scrolling meanwhile. A
/// double quarter pipe is two of these facing each other: rolling out of one carries the skater
/// into the other.
///
/// The curve is a quarter circle of radius `width` across the course: at the foot line (the pipe's
/// reference node, less half the skater's width so the skater's side touches it) the surface is
/// at the floor, and `width` further toward the pipe's side it is `width` higher.
class QuarterPipeRide {
 public:
  /// Time without control after landing high on a pipe's wall, seconds.
  static constexpr float kLandingControlDelay = 0.5f;
  /// Share of its speed a rider keeps when it comes back down onto a pipe it was launched from:
  /// the landing soaks up the rest, so every transfer rises lower than the one before unless the
  /// rider pumps it up again by steering.
  static constexpr float kTransferSpeedKept = 0.85f;

  /// The skater's volume entered or stays in the pipe's trigger while no pipe is ridden: the pipe
  /// is ridden when the skater is below its curve. Entering low on the curve gives control at
  /// once; landing high on the wall first slides the skater down without control.
  static void HandleQuaterPipe(SkaterMover& mover, const BoxVolume& volume);
  /// Replaces the axis moves of one fixed step of length dt; stepTime is the unscaled fixed step.
  static void FixedUpdateFrame(SkaterMover& mover, float dt, float stepTime);

 private:
  /// Where the skater is across the pipe's curve: -1 ... 1 from the foot line, in pipe widths,
  /// with x offset by dx first.
  static float AcrossCurve(const QuarterPipe& pipe, const SkaterMover& mover, float dx);
  /// The rider's speed along the curve follows the steering; after a landing it slides on until
  /// control returns, and the steering follows the slide.
  static void UpdateSpeed(SkaterMover& mover, float stepTime);
  /// Slide speed after a launch and a fall back onto the wall: the fall's speed at the lip's
  /// height, less what the landing soaks up.
  static float TransferSpeed(const QuarterPipe& pipe, const SkaterMover& mover);
  static void Launch(SkaterMover& mover, float speed);
  static void ExitAtFoot(SkaterMover& mover, float speed);
  static void Lean(SkaterMover& mover, float dt, float speed);
};

}  // namespace gv
