#pragma once

#include <nlohmann/json.hpp>

namespace gv {

/// Where the tutorial's skater is, as tools and tests read it (the web page's state hook):
///   {"step": the step opened last ("" before any), "courseZ": how far along the course,
///    "position": [x, y, z], "coins": collected in this step, "running": rolling, "lost": crashed}
/// Null in a scene without a tutorial.
nlohmann::ordered_json TutorialStateJson();

}  // namespace gv
