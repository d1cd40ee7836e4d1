#pragma once

namespace gv {

class BoxVolume;

/// Implemented by components on a KinematicBody's node to hear about trigger volumes. Contacts are
/// gathered after each fixed step and delivered afterwards, never from inside a query.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  /// Once, in the first fixed step in which the body's box overlaps the trigger.
  virtual void OnTriggerEnter(BoxVolume& trigger) = 0;
  /// Every later fixed step while the overlap lasts.
  virtual void OnTriggerStay(BoxVolume& trigger) = 0;
};

}  // namespace gv
