/*
 * Holds what the front end reports about the device and passes requests for a web address, a
 * snapshot or quitting to the handlers it has set. A request without a handler ends in a log
 * warning, so callers need no check of their own. The shared pointer does not own the device;
 * whoever installs one must clear it before the device goes.
 */
#include "core/device/Device.h"

#include <cassert>
#include <cctype>

#include "core/log/DevLog.h"

namespace gv {

namespace {
Device* gSharedDevice = nullptr;
}

Device& Device::Shared() {
  assert(gSharedDevice != nullptr && "Device::Install must run first");
  return *gSharedDevice;
}
void Device::Install(Device* device) { gSharedDevice = device; }

Device::Device(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

void Device::OpenURL(const std::string& address) const {
  if (urlOpener_) {
    urlOpener_(address);
  } else {
    DevLog::Warning("device", "no web-address opener on this front end; \"" + address + "\" not opened");
  }
}

void Device::SaveSnapshot(const std::string& fileName) const {
  if (snapshotSaver_) {
    snapshotSaver_(fileName);
  } else {
    DevLog::Warning("device", "this front end draws no pictures; the snapshot " + fileName + " is not saved");
  }
}

void Device::Quit() const {
  if (quitHandler_) {
    quitHandler_();
  } else {
    DevLog::Warning("device", "no way to quit on this front end; the game goes on");
  }
}

PixelRect Device::SafeArea() const {
  // Without a set area the result follows the screen size; once one is set, a resize leaves it as
  // it was until SetSafeArea is called again.
  if (hasSafeArea_) return safeArea_;
  return {0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void Device::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

void Device::SetSafeArea(const PixelRect& area) {
  safeArea_ = area;
  hasSafeArea_ = true;
}

std::string LanguageFromLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    // Stops at the first character that is not a letter, so "pt-BR" and "pt_BR.UTF-8" both give
    // "pt". The cast matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "fr") return "French";
  if (code == "de") return "German";
  if (code == "it") return "Italian";
  if (code == "pt") return "Portuguese";
  if (code == "es") return "Spanish";
  if (code == "ru") return "Russian";
  if (code == "ko") return "Korean";
  return "English";
}

}  // namespace gv
