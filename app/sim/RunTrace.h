#pragma once

#include <fstream>
#include <string>

namespace gv {
class AutoplayBot;
class GameplayController;
}

namespace gv::sim {

/// One JSON line per fixed step of a simulated run:
///   {"t": seconds, "position": [x, y, z], "velocity": [x, y, z], "grounded": Grounded,
///    "lost": bool, "floorHeight": top of the floor under the skater or null, "floorY": tracked
///    floor, "distance": distanceTraveled, "gameTimeScale": f, "activeTiles": n, "energy": e,
///    "score": n, "combo": tricks in the current combo, "grinding", "manual", "grab",
///    "wallRide", "pipe", "loop": bools, "comboPoints": what the current combo would bank now
///    (points times tricks), "rivals": rivals in the scene, and with the bot riding "bot": {"mode", "targetX", "jumpAfter",
///    "foreseen", "crashAhead"} (AutoplayBot::Decision)}
/// Keys are only ever added, so older readers keep working.
class RunTrace {
 public:
  /// False (with error set) when the file cannot be written.
  bool Open(const std::string& path, std::string& error);
  void WriteStep(double time, const GameplayController& run, const AutoplayBot* bot = nullptr);
  /// Flushes and closes the file; false (with error set) when any line could not be written, as
  /// on a full disk.
  bool Close(std::string& error);

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace gv::sim
