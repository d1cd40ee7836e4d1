// grindvale-derive: fills in the derived fields of every course template under
// <data>/templates/course and writes the files that changed. With --check it writes nothing and
// exits 1 when a file is stale. Usage: grindvale-derive [--check] [data-folder]

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "course/CourseComponents.h"
#include "course/authoring/TemplateDerivation.h"
#include "run/tuning/ConstantsController.h"

namespace fs = std::filesystem;

// Returns 2 for bad usage or a missing data folder, 1 when a template is broken, with or without
// --check, or when --check finds a stale one, and 0 otherwise.
int main(int argc, char** argv) {
  bool check = false;
  std::string dataRoot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "usage: grindvale-derive [--check] [data-folder]\n";
      return 2;
    } else {
      dataRoot = arg;
    }
  }
  gv::EngineConfig config;
  config.dataRoot = dataRoot;
  gv::Engine engine(std::move(config));
  gv::RegisterTuningComponents(engine.Registry());
  gv::RegisterPhysicsComponents(engine.Registry());
  gv::RegisterGraphicsComponents(engine.Registry());
  gv::RegisterCourseComponents(engine.Registry());
  gv::DevLog::SetEcho(true);

  // Asked of the engine, since the argument may have been left out.
  const fs::path templates = fs::path(engine.DataRoot()) / "templates";
  std::error_code ignored;
  // With an error code passed in, is_directory answers false for a path it cannot examine instead
  // of throwing.
  if (!fs::is_directory(templates / "course", ignored)) {
    std::cerr << "grindvale-derive: " << engine.DataRoot() << " is no data folder: it has no templates/course\n";
    return 2;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(templates / "course")) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting keeps the order of the report the same from run
  // to run.
  std::sort(files.begin(), files.end());

  int stale = 0;
  int broken = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // ordered_json keeps the keys in the order of the file, where the plain json type would sort
    // them by name.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    // Relative to templates, not to templates/course: templates/course/tiles/start.json becomes
    // course/tiles/start, with forward slashes on every platform.
    const std::string name = fs::relative(file, templates).replace_extension().generic_string();
    if (document.is_discarded()) {
      std::cerr << name << ": not valid JSON\n";
      ++broken;
      continue;
    }
    const gv::DerivedTemplate derived = gv::DeriveTemplate(engine.Templates(), name, document);
    for (const std::string& problem : derived.problems) std::cerr << name << ": " << problem << "\n";
    // Counts templates, not problems. Such a template still goes on, so it can be counted as stale
    // and rewritten as well.
    broken += derived.problems.empty() ? 0 : 1;
    if (!derived.changed) continue;
    ++stale;
    if (check) {
      std::cout << "stale: " << name << "\n";
    } else {
      std::ofstream(file, std::ios::binary) << gv::FormatTemplateJson(derived.document);
      std::cout << "derived: " << name << "\n";
    }
  }
  std::cout << files.size() << " templates, " << stale << (check ? " stale" : " rewritten") << ", " << broken
            << " with problems\n";
  // A rewritten file is no failure without --check: 3 stale and 0 broken give 0 there, but 1 with
  // --check.
  return broken > 0 || (check && stale > 0) ? 1 : 0;
}
