#pragma once

namespace gv {

// The sub-states of the gesture steps. Every step starts in Run, waits for a gesture in the state
// a course marker switched it to, and is back in Air once the gesture made the skater take off.

enum class JumpSubTutorialState { Air = 0, Run = 1, Jump = 2, Slam = 3 };
enum class KickFlipSubTutorialState { Air = 0, Run = 1, Jump = 2, Swipe = 3, Done = 4 };
enum class GrabTrickSubTutorialState { Air = 0, Run = 1, Jump = 2, Drag = 3, Release = 4, Done = 5 };
enum class ManualSubTutorialState { Air = 0, Run = 1, Jump = 2, DoubleTap = 3 };

}  // namespace gv
