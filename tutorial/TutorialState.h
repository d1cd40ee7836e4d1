#pragma once

namespace gv {

/// The step the tutorial is teaching. Nothing in the run depends on it; the step screens set it.
enum class TutorialState { Start = 0, Jump = 1, Steer = 2, Manual = 3, Kickflip = 4, Grab = 5, Complete = 6 };

/// What a course marker tells the step screens when the skater passes it.
enum class TutorialMarker { Jump, Slam, Swipe, Grab, EndGrab, DoubleTap };

}  // namespace gv
