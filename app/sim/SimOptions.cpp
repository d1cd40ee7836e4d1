/*
 * Turns the command line into a SimOptions in two passes. The first walks the arguments from left
 * to right, storing each flag and checking its value by itself; the second checks which flags may
 * go together, so the order they were typed in does not matter there. The small parsers only
 * accept or refuse a text, and the caller words the message. Any refusal returns nothing and
 * leaves one sentence in error. The usage text is written by hand beside the parser, so a new flag
 * or a changed range has to be entered in both.
 */
#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace gv::sim {

namespace {

/// Longer rides would need more fixed steps than the step counters can hold; about 116 days.
constexpr double kMaxSeconds = 1e7;

// Accepts a text only when all of it is one finite number. stod throws when there is no number or
// it is out of range, which becomes false here. It also stops quietly at the first odd character,
// hence the length test: "12abc" uses 2 of 5 characters and is refused. "inf" and "nan" do
// convert, and fall to isfinite. out may have been overwritten even when the result is false.
bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Decimal digits only: from_chars takes no blanks and no plus sign, and no minus for an unsigned
// type. A value above the 64-bit range, such as 18446744073709551616, comes back as an error
// rather than wrapping round. "12x" converts to 12 but stops short of the end, so it is refused as
// well.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The match is exact, so "Game" with a capital is refused.
std::optional<SimDataSet> ParseDataSet(const std::string& text) {
  if (text == "game") return SimDataSet::Game;
  if (text == "settings") return SimDataSet::Settings;
  return std::nullopt;
}

}  // namespace

// The adjacent literals join into one string, to which the ad flags' own help is added just before
// the closing line. The upper limit of --seconds is spelled out here and in the parser's message,
// so both must change along with kMaxSeconds.
std::string SimUsage() {
  return std::string("usage: grindvale-sim [--seconds N] [--seed S] [--store PATH] [--data-overlay DIR] [--dev-log]\n"
         "                     [--scene NAME] [--ad-fill F] [--ad-fail] [--ad-delay S] [--no-ads]\n"
         "                     [--cloud-folder DIR] [--sign-in-fails]\n"
         "                     [--run|--ui [--bot] [--script FILE] [--trace FILE] [--audio-out FILE]\n"
         "                      [--record FILE]] [--replay FILE [--trace FILE]]\n"
         "                     [--load-data-string game|settings] [--print-data-string game|settings]\n"
         "  --seconds N   simulated seconds to run, 0 ... 10000000 (default 10); with --run, at most this long\n"
         "  --seed S      random seed, 0 ... 18446744073709551615 (default 1)\n"
         "  --store PATH  use the SQLite store at PATH (the game's own is\n"
         "                $XDG_DATA_HOME/grindvale/grindvale.db); default: a fresh in-memory store\n"
         "  --cloud-folder DIR\n"
         "                the cloud's saved games are files in DIR (default: the folder \"cloud\"\n"
         "                beside the --store file; without --store, a cloud in memory)\n"
         "  --sign-in-fails\n"
         "                the game service refuses sign-in: no leaderboard, the game plays on\n"
         "  --load-data-string game|settings\n"
         "                apply the data string on stdin to that data set, then exit\n"
         "  --print-data-string game|settings\n"
         "                print that data set's data string on its own line, then exit\n"
         "  --run         start a main run at once and play it until the skater's final crash\n"
         "  --ui          play the game through its screens for --seconds, as the window does: a\n"
         "                script's pointer, tap, button and axis lines reach the screens and the HUD\n"
         "  --bot         the autoplay bot rides the run (with --ui, every run the screens start)\n"
         "  --script FILE timed inputs, one JSON object per line with its time \"t\": pointer, button\n"
         "                and axis lines; run-controller calls (--run); taps on menu nodes (--ui)\n"
         "  --trace FILE  write one JSON line per fixed step of the run (with --ui, while a run is on)\n"
         "  --record FILE write the recording of the run (with --ui, the last run that started) to FILE\n"
         "  --replay FILE play the run recorded in FILE again and print what --run printed for it\n"
         "  --audio-out FILE\n"
         "                mix the sounds and music the game plays into a 22050 Hz mono wave file, write\n"
         "                what was played when and where to FILE with the extension .log, and add each\n"
         "                second's loudness to the JSON\n"
         "  --data-overlay DIR\n"
         "                files in DIR replace the files of the same path under data/\n"
         "  --dev-log     echo the development log to stderr\n"
         "  --scene NAME  scene template under data/templates (default: scenes/main with --run, else\n"
         "                the game from its boot scene, scenes/boot); a scene with menus\n"
         "                (ui/gallery) runs them for --seconds\n") +
         AdFlags::Usage() +
         "Without --load-data-string or --print-data-string, runs and prints one JSON object on stdout.\n";
}

// Pass error in empty: the ad flag branch reads any text in it as a refusal. A flag that stores a
// value in a field here may be repeated, and the last one counts.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
  SimOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the argument after the flag and moves i onto it, so the loop goes on behind the value:
    // for "--seconds 30 --bot", i goes from 0 to 1 here and the loop continues at 2. flag refers
    // to the element and not to the index, so it still names the flag afterwards. The value is
    // taken as it stands, which lets "-5" reach the range check and get that message.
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
      // Does not return yet: the rest of the line is still checked, so "--help --bogus" reports
      // the unknown flag.
      options.help = true;
    } else if (flag == "--seconds") {
      if (!value(text)) return std::nullopt;
      // Both ends are allowed: 0 runs no time at all, and "1e7" is just accepted.
      if (!ParseDouble(text, options.seconds) || !(options.seconds >= 0.0 && options.seconds <= kMaxSeconds)) {
        error = "--seconds needs a number of seconds within 0 ... 10000000, got \"" + text + "\"";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, options.seed)) {
        error = "--seed needs a whole number within 0 ... 18446744073709551615, got \"" + text + "\"";
        return std::nullopt;
      }
    } else if (flag == "--store") {
      if (!value(options.storePath)) return std::nullopt;
      // An empty path already stands for the store in memory, so an empty value is refused rather
      // than quietly dropping the player's saves.
      if (options.storePath.empty()) {
        error = "--store needs a file path";
        return std::nullopt;
      }
    } else if (flag == "--cloud-folder") {
      if (!value(options.cloudFolder)) return std::nullopt;
      // Empty stands for the default place of the cloud, so it cannot be given as a value.
      if (options.cloudFolder.empty()) {
        error = "--cloud-folder needs a folder path";
        return std::nullopt;
      }
    } else if (flag == "--sign-in-fails") {
      options.signInFails = true;
    } else if (flag == "--load-data-string" || flag == "--print-data-string") {
      // The two flags are independent: both may be given, and they may name different data sets.
      if (!value(text)) return std::nullopt;
      const std::optional<SimDataSet> dataSet = ParseDataSet(text);
      if (!dataSet) {
        error = flag + " needs game or settings, got \"" + text + "\"";
        return std::nullopt;
      }
      (flag == "--load-data-string" ? options.loadDataString : options.printDataString) = dataSet;
    } else if (flag == "--run") {
      options.run = true;
    } else if (flag == "--ui") {
      options.ui = true;
    } else if (flag == "--bot") {
      options.bot = true;
    } else if (flag == "--script") {
      if (!value(options.scriptPath)) return std::nullopt;
    } else if (flag == "--trace") {
      if (!value(options.tracePath)) return std::nullopt;
    } else if (flag == "--record" || flag == "--replay") {
      if (!value(flag == "--record" ? options.recordPath : options.replayPath)) return std::nullopt;
      // An empty path means that the flag was not given, so letting one through would make main
      // skip the recording or the replay without a word.
      if ((flag == "--record" ? options.recordPath : options.replayPath).empty()) {
        error = flag + " needs a file path";
        return std::nullopt;
      }
    } else if (flag == "--audio-out") {
      if (!value(options.audioOutPath)) return std::nullopt;
      if (options.audioOutPath.empty()) {
        error = "--audio-out needs a file path";
        return std::nullopt;
      }
    } else if (flag == "--data-overlay") {
      if (!value(options.dataOverlay)) return std::nullopt;
      std::error_code ignored;
      // The overload with an error code does not throw; a path that cannot be examined simply
      // counts as no folder.
      if (!std::filesystem::is_directory(options.dataOverlay, ignored)) {
        error = "--data-overlay needs a folder, \"" + options.dataOverlay + "\" is none";
        return std::nullopt;
      }
    } else if (flag == "--scene") {
      if (!value(options.scene)) return std::nullopt;
    } else if (flag == "--dev-log") {
      options.echoDevLog = true;
    } else if (options.ads.Parse(args, i, error)) {
      // Parse returning true means that the flag was one of the ad flags, good or bad; error tells
      // which. Only a false result goes on to the unknown flag message.
      if (!error.empty()) return std::nullopt;
    } else {
      error = "unknown flag \"" + flag + "\"";
      return std::nullopt;
    }
  }
  if (options.run && options.ui) {
    error = "--run plays one run directly and --ui plays through the screens: choose one";
    return std::nullopt;
  }
  if (!options.replayPath.empty()) {
    if (options.run || options.ui || options.bot || !options.scriptPath.empty() || !options.recordPath.empty() ||
        !options.audioOutPath.empty()) {
      error = "--replay plays the recording's own inputs: it takes no --run, --ui, --bot, --script, --record or --audio-out";
      return std::nullopt;
    }
    // Returns before the next check, which would refuse --replay with --trace for want of --run or
    // --ui.
    return options;
  }
  // main relies on this: its plain branch, taken without --run and --ui, feeds no script and
  // writes no trace steps.
  if (!options.run && !options.ui &&
      (options.bot || !options.scriptPath.empty() || !options.tracePath.empty() || !options.audioOutPath.empty() ||
       !options.recordPath.empty())) {
    error = "--bot, --script, --trace, --record and --audio-out go with a run: add --run or --ui";
    return std::nullopt;
  }
  return options;
}

}  // namespace gv::sim
