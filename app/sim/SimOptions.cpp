#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>

namespace gv::sim {

namespace {

bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool ParseUnsigned(const std::string& text, uint64_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string SimUsage() {
  return "usage: grindvale-sim [--seconds N] [--seed S]\n"
         "  --seconds N   simulated seconds to run (default 10)\n"
         "  --seed S      random seed (default 1)\n"
         "Prints one JSON object on stdout.\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
  SimOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--seconds") {
      if (!value(text)) return std::nullopt;
      if (!ParseDouble(text, options.seconds) || options.seconds < 0) {
        error = "--seconds needs a number of seconds >= 0, got \"" + text + "\"";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, options.seed)) {
        error = "--seed needs a whole number >= 0, got \"" + text + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown flag \"" + flag + "\"";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace gv::sim
