#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/AdFlags.h"
#include "core/device/Device.h"

namespace gv::native {

/// Command line of grindvale.
struct NativeOptions {
  std::string screenshot;             ///< --screenshot FILE.png: run headlessly and write the last frame
  double seconds = -1.0;              ///< --seconds N: simulated seconds (screenshot: default 2; window: quit after N)
  double afterCrash = -1.0;           ///< --after-crash S: screenshot S seconds after the first crash (-1: off)
  std::string script;                 ///< --script FILE: timed inputs played into the game (InputScript)
  uint64_t seed = 1;                  ///< --seed S
  AdFlags ads;                        ///< --ad-fill, --ad-fail, --ad-delay, --no-ads
  std::string scene;                  ///< --scene NAME: the template to play; empty: the game from its boot scene
  std::string overlay;                ///< --overlay DIR: content files that replace those of data/
  int width = 540;                    ///< --size WxH: window or screenshot size in pixels (portrait default)
  int height = 1170;
  ScreenInsets insets;  ///< --safe-insets T,B,L,R: pixels of a phone's notch and bars kept out of the safe area
  int samples = -1;  ///< --samples N: multisampling 0 ... 8; -1: 4, off for a window on a software driver
  std::vector<std::pair<std::string, float>> globals;  ///< --global NAME=VALUE: a shader global set at start
  bool idle = false;      ///< --idle: screenshot without the bot; a started run's skater rolls straight on untouched
  bool focus = false;     ///< --focus: screenshot with the menus' focus woken by one push of the pad
  bool autoplay = false;  ///< --autoplay: the autoplay bot rides every run started in the window (screenshots use it unless --idle)
  bool unpaced = false;  ///< --unpaced: no vsync and no wait for the target frame rate (as many frames as can be drawn)
  bool baseline = false;  ///< --baseline: clear the window each frame and draw nothing (frame-rate reference)
  float renderScale = 1.0f;  ///< --render-scale S: the 3D picture's share of the window's resolution (0.25 ... 1)
  bool adaptiveScale = false;  ///< --render-scale auto: the share follows the frame rate (window only)
  /// --cloud-folder DIR: the folder of the cloud's saved games; empty: "cloud" beside the store
  std::string cloudFolder;
  bool signInFails = false;  ///< --sign-in-fails: the local game service refuses to sign the player in
  /// --reduced-motion: the desktop asks for less motion (also read from GTK's settings file)
  bool reducedMotion = false;
  /// --setting KEY=VALUE: a player setting as if chosen on the settings screens (screenshots)
  std::vector<std::pair<std::string, std::string>> settings;
  std::string servicesUrl;   ///< --services-url URL: the game services server; empty: the local service
  bool help = false;
};

std::optional<NativeOptions> ParseNativeOptions(const std::vector<std::string>& args, std::string& error);
std::string NativeUsage();

}  // namespace gv::native
