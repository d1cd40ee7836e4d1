#pragma once

namespace gv {

/// Whether a home screen opens the conflict screen now: the game data has a cloud conflict that is
/// not a version conflict the player chose to skip. The home screens ask every frame while no run
/// is on, so the screen comes back until the conflict is settled or skipped.
bool ShouldOpenCloudConflict();

}  // namespace gv
