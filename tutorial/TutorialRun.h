#pragma once

namespace gv {

/// The tutorial's run controller as the scene controller drives it: set up once at start-up and
/// stepped every fixed step while the tutorial is the selected run. The tutorial controller is a
/// component on the tutorial's scene node that implements this.
class TutorialRun {
 public:
  virtual ~TutorialRun() = default;
  virtual void Setup() = 0;
  virtual void FixedUpdateFrame() = 0;
};

}  // namespace gv
