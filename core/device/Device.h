#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/device/Clock.h"

namespace gv {

/// A rectangle in pixels, origin at the lower left, y up.
struct PixelRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const PixelRect&) const = default;
};

/// How far the system's notches and bars reach into each edge of the screen, in pixels.
struct ScreenInsets {
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;

  /// The safe area these insets leave of a screen of that size.
  PixelRect SafeAreaOf(int width, int height) const {
    return {left, bottom, static_cast<float>(width) - left - right, static_cast<float>(height) - top - bottom};
  }
};

/// The device the game runs on: screen, safe area, language, clock and orientation. Front ends
/// keep it current (a window resize, a phone's notch); tests set it directly.
class Device {
 public:
  explicit Device(std::unique_ptr<Clock> clock);

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  /// The part of the screen not covered by notches and system bars. Defaults to the full screen.
  PixelRect SafeArea() const;
  void SetScreenSize(int width, int height);
  void SetSafeArea(const PixelRect& area);

  /// English name of the system language ("English", "French", "German", "Italian",
  /// "Portuguese", "Spanish", "Russian", "Korean" or any other name).
  const std::string& SystemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }

  /// The system asks apps to keep motion down (the browser's prefers-reduced-motion, the
  /// desktop's animations switched off). The front end reads it once at start; false elsewhere.
  bool PrefersReducedMotion() const { return prefersReducedMotion_; }
  void SetPrefersReducedMotion(bool prefers) { prefersReducedMotion_ = prefers; }

  bool PortraitLocked() const { return portraitLocked_; }
  void LockPortrait(bool locked) { portraitLocked_ = locked; }

  /// Opens a web address in the system's browser through the front end's opener; where none is
  /// set the address is logged and nothing opens.
  void OpenURL(const std::string& address) const;
  /// The front end's way to open an address; it must never pass the text through a shell.
  void SetURLOpener(std::function<void(const std::string& address)> opener) { urlOpener_ = std::move(opener); }

  /// Saves a picture of the 3D scene as the next frame draws it (without the interface) under
  /// `fileName` in the player's pictures (a download on the web); where the front end draws
  /// nothing it is logged and nothing is saved.
  void SaveSnapshot(const std::string& fileName) const;
  void SetSnapshotSaver(std::function<void(const std::string& fileName)> saver) { snapshotSaver_ = std::move(saver); }

  /// Ends the game through the front end (the window closes, the page starts again, the
  /// simulator stops); where none is set it is logged and the game goes on.
  void Quit() const;
  void SetQuitHandler(std::function<void()> quit) { quitHandler_ = std::move(quit); }

  const Clock& GetClock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  static Device& Shared();
  static void Install(Device* device);

 private:
  std::unique_ptr<Clock> clock_;
  int screenWidth_ = 540;
  int screenHeight_ = 1170;
  PixelRect safeArea_;
  bool hasSafeArea_ = false;
  std::string systemLanguage_ = "English";
  bool portraitLocked_ = true;
  bool prefersReducedMotion_ = false;
  std::function<void(const std::string&)> urlOpener_;
  std::function<void()> quitHandler_;
  std::function<void(const std::string&)> snapshotSaver_;
};

/// Maps a POSIX locale name ("fr_FR.UTF-8", "de", "pt-BR") or browser language tag to the English
/// language name; unknown codes give "English".
std::string LanguageFromLocale(const std::string& locale);

}  // namespace gv
