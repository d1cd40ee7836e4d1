#pragma once

namespace gv {

class TutorialErrorSensor;

/// The tutorial's run controller as the scene controller drives it: set up once at start-up and
/// stepped every fixed step while the tutorial is the selected run. The tutorial controller is a
/// component on the tutorial's scene node that implements this.
class TutorialRun {
 public:
  virtual ~TutorialRun() = default;
  virtual void Setup() = 0;
  virtual void FixedUpdateFrame() = 0;
  /// The skater touched a mistake zone: it restarts at the sensor's restart point.
  virtual void ReviveTutorial(const TutorialErrorSensor& errorSensor) = 0;
};

}  // namespace gv
