#pragma once

#include <string>

namespace gv {


/// Whether a home screen opens the conflict screen now: the game data has a cloud conflict that is
/// not a version conflict the player chose to skip. The home screens ask every frame while no run
/// is on, so the screen comes back until the conflict is settled or skipped.
bool ShouldOpenCloudConflict();

/// The time stamp of a data string, "_T_" in seconds, as the conflict screen shows it:
/// hours:minutes:seconds without leading zeros (3725 reads 1:2:5, 59 reads 0:0:59).
std::string FormatSeconds(int seconds);

}  // namespace gv
