/*
 * Turns the command line into a NativeOptions value, or into an error text that names the first
 * argument it cannot accept. ParseNativeOptions walks the arguments once, left to right, and hands
 * numbers, sizes and insets to small strict parsers that succeed only when the whole text fits.
 * The result starts from the defaults in the header, and those defaults double as "not given"
 * marks that main and its helpers test later. Only the form and range of values are checked here,
 * apart from the overlay folder, which must exist; setting keys and scene names are checked once
 * the game is up.
 */
#include "app/native/NativeOptions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace gv::native {

namespace {

// Accepts the text only if from_chars uses every character, so "1.5s" fails although 1.5 was read
// and may already stand in `out`. from_chars also reads "inf" and "nan", which isfinite turns
// away; a NaN would otherwise slip past callers' `< 0` tests, since every comparison with it is
// false.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The target type sets the range: a number too big for T is an error instead of wrapping, and an
// unsigned T takes no minus sign. "4.5" fails because reading stops at the point, before the end.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "540x1170" splits at index 3 into "540" and "1170". The split is at the first x, so "540x1170x2"
// leaves "1170x2" for the height and fails. The outputs are written only once both halves pass.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseWhole(std::string_view(text).substr(0, x), w) || !ParseWhole(std::string_view(text).substr(x + 1), h)) {
    return false;
  }
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

/// "top,bottom,left,right" in whole pixels, each 0 ... 4096.
bool ParseInsets(const std::string& text, ScreenInsets& out) {
  std::array<int, 4> values{};
  size_t start = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // The first three numbers must each end at a comma, while the last takes all that remains. So
    // "90,60,0" fails for want of a third comma, and "90,60,0,0,5" fails because "0,5" is not a
    // whole number.
    const size_t end = i + 1 < values.size() ? text.find(',', start) : text.size();
    if (end == std::string::npos || !ParseWhole(std::string_view(text).substr(start, end - start), values[i]) ||
        values[i] < 0 || values[i] > 4096) {
      return false;
    }
    start = end + 1;
  }
  out = {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
         static_cast<float>(values[3])};
  return true;
}

}  // namespace

// The defaults quoted in this text are typed by hand: size and seed repeat NativeOptions, the 2
// and 300 seconds repeat PlayForScreenshot. Change them together. The first literal is wrapped in
// std::string so that the ad flags' own help can be joined with +.
std::string NativeUsage() {
  return std::string("usage: grindvale [--screenshot FILE.png] [--script FILE] [--seconds N] [--after-crash S] [--seed S]\n"
         "                 [--scene NAME]\n"
         "                 [--overlay DIR] [--size WxH] [--samples N] [--global NAME=VALUE]... [--baseline]\n"
         "                 [--autoplay] [--idle] [--unpaced] [--render-scale S|auto] [--safe-insets T,B,L,R]\n"
         "                 [--focus] [--ad-fill F] [--ad-fail] [--ad-delay S] [--no-ads]\n"
         "                 [--cloud-folder DIR] [--sign-in-fails] [--reduced-motion] [--setting KEY=VALUE]...\n"
         "                 [--services-url URL]\n"
         "  --screenshot FILE  play N simulated seconds of the game through its screens as fixed steps\n"
         "                     (no window shown, a fresh store), the autoplay bot riding every run\n"
         "                     they start, and write the last frame as a PNG\n"
         "  --script FILE      timed inputs played into the game, one JSON object a line as for\n"
         "                     grindvale-sim --ui (pointer, tap on a menu node, button, axis,\n"
         "                     autoplay), so any moment of a scripted playthrough can be pictured\n"
         "  --seconds N        simulated seconds (screenshot default 2); in a window, quit after N\n"
         "  --after-crash S    screenshot: the picture S seconds after the skater's first crash (played\n"
         "                     for at most --seconds, default 300)\n"
         "  --seed S           random seed (default 1)\n"
         "  --scene NAME       scene template under data/templates (default: the game from its boot\n"
         "                     scene, scenes/boot)\n"
         "  --overlay DIR      folder whose files replace those of the same path under data/\n"
         "  --size WxH         window or picture size in pixels (default 540x1170)\n"
         "  --safe-insets T,B,L,R  pixels of a phone's notch and bars at the top, bottom, left and\n"
         "                     right that the safe area leaves out (default none)\n"
         "  --samples N        multisampling of the picture, 0 ... 8 (default 4; a window on a\n"
         "                     software driver turns it off unless this is given)\n"
         "  --global NAME=V    sets a shader global at start, e.g. --global _Curve_Y=-3\n"
         "  --baseline         clear the window each frame and draw nothing: the frame rate of an\n"
         "                     empty window, to compare with a run's\n"
         "  --idle             screenshot: no bot; a started run's skater rolls straight on until\n"
         "                     something stops it\n"
         "  --focus            screenshot: one push of the pad at the start wakes the menus' focus on\n"
         "                     the screen's default widget, so its highlight is in the picture\n"
         "  --autoplay         the autoplay bot rides every run started in the window (a demo)\n"
         "  --unpaced          no vsync and no wait for the target frame rate: draw as many frames as\n"
         "                     the machine can (for measuring)\n"
         "  --render-scale S   draw the 3D scene at S (0.25 ... 1, default 1) of the picture's resolution\n"
         "                     and stretch it over the picture; texts stay sharp. auto: lowered\n"
         "                     while frames run long, raised again when they keep to the target\n"
         "  --cloud-folder DIR the cloud's saved games are files in DIR (default: the folder \"cloud\"\n"
         "                     beside the store; a screenshot keeps its cloud in memory unless given)\n"
         "  --sign-in-fails    the game service refuses sign-in: no leaderboard, the game plays on\n"
         "  --reduced-motion   the desktop asks for less motion, as GTK's gtk-enable-animations=false\n"
         "                     does: the game's reduced motion is on unless the player chose otherwise\n"
         "  --setting KEY=V    a player setting as if chosen on the settings screens, e.g.\n"
         "                     --setting TextSize=130 (for pictures of each option)\n"
         "  --services-url URL sign in, post scores and sync the cloud copy with the game services\n"
         "                     server at URL (http://host:port); without it the game is fully offline\n") +
         AdFlags::Usage() +
         "With --seconds, the window prints one JSON line with its frame rate when it closes.\n";
}

// Expects the arguments without the program name and `error` empty on entry, because the ad flags
// branch reads a non-empty `error` as failure. A repeated flag overwrites its earlier value,
// except --setting and --global, which collect. --help does not end the walk, so a bad argument
// after it is still an error.
std::optional<NativeOptions> ParseNativeOptions(const std::vector<std::string>& args, std::string& error) {
  NativeOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    std::string value;
    // Moves `i` onto the value, so the loop's own step then passes it. The next argument is taken
    // whatever it looks like, which lets "--seconds -1" reach the range check and get its proper
    // message.
    auto take = [&] {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--baseline") {
      options.baseline = true;
    } else if (flag == "--idle") {
      options.idle = true;
    } else if (flag == "--focus") {
      options.focus = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--unpaced") {
      options.unpaced = true;
    } else if (flag == "--sign-in-fails") {
      options.signInFails = true;
    } else if (flag == "--reduced-motion") {
      options.reducedMotion = true;
    } else if (flag == "--setting") {
      if (!take()) return std::nullopt;
      // Splits at the first =, so "TextSize=130" gives eq = 8, and a value may hold further =
      // signs or be empty. Whether the key exists is for ApplySettingFlags to find out, which
      // applies the pairs in the order given.
      const size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--setting needs KEY=VALUE, got \"" + value + "\"";
        return std::nullopt;
      }
      options.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (flag == "--services-url") {
      if (!take()) return std::nullopt;
      // This also refuses an empty value, which main would take as no server at all.
      if (!value.starts_with("http://") && !value.starts_with("https://")) {
        error = "--services-url needs an address starting http:// or https://, not " + value;
        return std::nullopt;
      }
      options.servicesUrl = value;
    } else if (flag == "--cloud-folder") {
      if (!take()) return std::nullopt;
      // Empty is how main recognises that no folder was named, so it cannot be accepted as a path.
      if (value.empty()) {
        error = "--cloud-folder needs a folder path";
        return std::nullopt;
      }
      options.cloudFolder = value;
    } else if (flag == "--screenshot") {
      if (!take()) return std::nullopt;
      options.screenshot = value;
    } else if (flag == "--seconds") {
      if (!take()) return std::nullopt;
      // Negative is refused because -1 stands for "not given". Zero is valid: a window closes
      // after its first frame, and a screenshot plays no further frames before it is drawn.
      if (!ParseDouble(value, options.seconds) || options.seconds < 0) {
        error = "--seconds needs a number of seconds >= 0, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--after-crash") {
      if (!take()) return std::nullopt;
      // Zero is allowed and pictures the frame in which the crash was noticed; a negative value
      // means the option is off.
      if (!ParseDouble(value, options.afterCrash) || options.afterCrash < 0) {
        error = "--after-crash needs a number of seconds >= 0, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!take()) return std::nullopt;
      if (!ParseWhole(value, options.seed)) {
        error = "--seed needs a whole number >= 0, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--script") {
      if (!take()) return std::nullopt;
      options.script = value;
    } else if (flag == "--scene") {
      if (!take()) return std::nullopt;
      options.scene = value;
    } else if (flag == "--overlay") {
      if (!take()) return std::nullopt;
      options.overlay = value;
      // With the error_code overload, a path that cannot be examined counts as no folder instead
      // of throwing.
      std::error_code ignored;
      if (!std::filesystem::is_directory(options.overlay, ignored)) {
        error = "--overlay needs a folder, \"" + options.overlay + "\" is none";
        return std::nullopt;
      }
    } else if (flag == "--size") {
      if (!take()) return std::nullopt;
      if (!ParseSize(value, options.width, options.height)) {
        error = "--size needs WIDTHxHEIGHT within 16 ... 8192, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--safe-insets") {
      if (!take()) return std::nullopt;
      if (!ParseInsets(value, options.insets)) {
        error = "--safe-insets needs TOP,BOTTOM,LEFT,RIGHT whole pixels 0 ... 4096, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--samples") {
      if (!take()) return std::nullopt;
      // An explicit 0 stays distinct from the default -1, which RunScreenshot turns into 4.
      if (!ParseWhole(value, options.samples) || options.samples < 0 || options.samples > 8) {
        error = "--samples needs a whole number 0 ... 8, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--render-scale") {
      if (!take()) return std::nullopt;
      double scale = 0;
      // "auto" only sets the flag and leaves renderScale alone: RunWindow starts from that scale
      // and then updates it every frame. RunScreenshot uses renderScale only.
      if (value == "auto") {
        options.adaptiveScale = true;
      } else if (ParseDouble(value, scale) && scale >= 0.25 && scale <= 1.0) {
        options.renderScale = static_cast<float>(scale);
      } else {
        error = "--render-scale needs auto or a number 0.25 ... 1, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (flag == "--global") {
      if (!take()) return std::nullopt;
      const size_t eq = value.find('=');
      double number = 0;
      // The missing = must be tested first: npos + 1 wraps to 0, and the whole text would be
      // parsed as the number. "_Curve_Y=-3" gives the name "_Curve_Y" and -3, while "A=1=2" fails
      // on "1=2".
      if (eq == std::string::npos || eq == 0 || !ParseDouble(value.substr(eq + 1), number)) {
        error = "--global needs NAME=NUMBER, got \"" + value + "\"";
        return std::nullopt;
      }
      options.globals.emplace_back(value.substr(0, eq), static_cast<float>(number));
    } else if (options.ads.Parse(args, i, error)) {
      // Parse returning true means the flag was one of the ad flags; a bad value for it shows only
      // in `error`.
      if (!error.empty()) return std::nullopt;
    } else {
      // Bare words end here too, as no argument is accepted by position.
      error = "unknown flag \"" + flag + "\"";
      return std::nullopt;
    }
  }
  // Combinations are not checked: --idle without --screenshot, for example, is accepted and
  // changes nothing in main.
  return options;
}

}  // namespace gv::native
