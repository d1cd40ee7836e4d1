/*
 * Turns the command line's ad options into house ad settings, one option per Parse call. The
 * return value says whether the argument was an ad option, while a bad value is reported through
 * error, so a caller has to check both.
 */
#include "app/common/AdFlags.h"

#include <cmath>

namespace gv {

namespace {

constexpr double kMaxLoadDelay = 60.0;

// Accepts text only when the whole of it is a finite number within lo ... hi: "0.5x" stops after 3
// of 4 characters and fails. On failure out keeps its value.
bool ParseAdFlagNumber(const std::string& text, double lo, double hi, float& out) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value) || value < lo || value > hi) return false;
    out = static_cast<float>(value);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool AdFlags::Parse(const std::vector<std::string>& args, size_t& i, std::string& error) {
  const std::string& flag = args[i];
  if (flag == "--no-ads") {
    houseAds.reset();
    return true;
  }
  if (flag != "--ad-fill" && flag != "--ad-fail" && flag != "--ad-delay") return false;
  // Options apply in order: after --no-ads, a later ad option brings the default settings back.
  if (!houseAds) houseAds = HouseAdSettings{};
  if (flag == "--ad-fail") {
    houseAds->failLoads = true;
    return true;
  }
  if (i + 1 >= args.size()) {
    error = flag + " needs a value";
    return true;
  }
  const std::string& text = args[++i];
  if (flag == "--ad-fill" && !ParseAdFlagNumber(text, 0.0, 1.0, houseAds->fillRate)) {
    error = "--ad-fill needs a share of loads within 0 ... 1, got \"" + text + "\"";
  } else if (flag == "--ad-delay" && !ParseAdFlagNumber(text, 0.0, kMaxLoadDelay, houseAds->loadDelay)) {
    error = "--ad-delay needs a number of seconds within 0 ... 60, got \"" + text + "\"";
  }
  return true;
}

const char* AdFlags::Usage() {
  return "  --ad-fill F   share of ad loads that find a house ad, 0 ... 1 (default 1)\n"
         "  --ad-fail     every ad load fails with a network error\n"
         "  --ad-delay S  seconds an ad load takes, 0 ... 60 (default 0.5)\n"
         "  --no-ads      no ad network: no ad ever loads\n";
}

}  // namespace gv
