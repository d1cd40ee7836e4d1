#pragma once

#include "core/math/Vec3.h"

namespace gv {

/// The course as the run controller drives it: rebuilt for a new run, a revive and a headstart,
/// and shifted with the scene while the skater rides. The course controller is a component on
/// the course's node that implements this.
class RunCourse {
 public:
  virtual ~RunCourse() = default;

  /// Selects the world's course and lays a fresh one.
  virtual void LoadWorld() = 0;
  /// A fresh course for a new run.
  virtual void ResetSetup() = 0;
  /// The course rebuilt from the revive tile, keeping the tiles at or ahead of the skater.
  virtual void ReviveSetup() = 0;
  /// A fresh course that starts with the revive tile, for a headstart.
  virtual void PlaceHeadstartSetup() = 0;
  /// Shifts the course by amount, drops what fell behind and lays what came into reach.
  virtual void MoveTiles(const Vec3& amount) = 0;
  virtual int ActiveTileCount() const = 0;
};

}  // namespace gv
