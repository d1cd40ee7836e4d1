#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gv::sim {

/// Command line of grindvale-sim. Flags stay stable once published: scripts and CI rely on them.
struct SimOptions {
  double seconds = 10.0;  ///< --seconds N: simulated seconds to run
  uint64_t seed = 1;      ///< --seed S
  bool help = false;
};

/// Parses argv; on a malformed command line returns nothing and sets error.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

std::string SimUsage();

}  // namespace gv::sim
