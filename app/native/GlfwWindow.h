#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/device/Device.h"
#include "core/input/PhysicalControls.h"
#include "core/log/DevLog.h"
#include "core/math/Vec2.h"

struct GLFWwindow;

namespace gv {
class Input;
}  // namespace gv

namespace gv::native {

/// The desktop window with an OpenGL ES 3.0 context (GLX where the driver offers ES contexts,
/// else EGL). Reports the mouse as the touch pointer (framebuffer pixels, origin lower left, y
/// up), focus and minimising as Focus and Background events, keeps the device's screen size and
/// safe area current, and polls the keyboard and gamepads onto the named inputs through the
/// player's bindings.
class GlfwWindow {
 public:
  struct Settings {
    int width = 540;
    int height = 1170;
    bool visible = true;
    int samples = -1;  ///< multisampling of the window's picture; 0 off; -1: 4, or off on a software driver
    bool vsync = true;  ///< false: buffers swap at once (measuring the most frames the game can draw)
    std::string title = "Grindvale";
  };

  /// A warning or error of opening the window, held until Attach.
  struct HeldLine {
    LogSeverity severity = LogSeverity::Warning;
    std::string where;
    std::string what;
  };

  /// Null when GLFW or the GL context cannot be had (the reason goes to stderr and the log).
  static std::unique_ptr<GlfwWindow> Open(const Settings& settings, Input& input, Device& device);
  /// Opens the window and makes its context current without reporting to the game yet, so the
  /// game may load on another thread meanwhile: the window touches neither the game nor the
  /// development log (its lines wait) until Attach. Null as above (the reason goes to stderr).
  static std::unique_ptr<GlfwWindow> Open(const Settings& settings);
  /// Starts reporting input and size to the game and writes the lines held since opening. Once,
  /// before the first PollEvents.
  void Attach(Input& input, Device& device);
  /// Stands in for a phone: the notch and bars these insets cover are left out of the safe area
  /// (a desktop window has none).
  void SetInsets(const ScreenInsets& insets);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  bool ShouldClose() const;
  /// Handles pending window events (pushing pointer, focus and size changes) and the polled
  /// keyboard and gamepad state.
  void PollEvents();
  void SwapBuffers();
  int FramebufferWidth() const { return framebufferWidth_; }
  int FramebufferHeight() const { return framebufferHeight_; }
  /// True when the GL draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
  static bool SoftwareRenderer();
  /// Seconds since GLFW started (the wall clock of the frame loop).
  static double Now();

 private:
  GlfwWindow(GLFWwindow* window, std::vector<HeldLine> heldLines);
  static GLFWwindow* CreateWithContext(const Settings& settings);
  void InstallCallbacks();
  void UpdateFramebufferSize();
  /// The keys held now, by code.
  std::vector<std::string> PollKeyboard() const;
  /// The sticks and d-pads of every gamepad as named axes; their held buttons go to `buttons`.
  NamedControls PollGamepads(PadButtonStates& buttons) const;
  Vec2 ToPixels(double windowX, double windowY) const;

  static GlfwWindow& From(GLFWwindow* window);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  /// Typed characters, the erase key and the paste shortcut become text input.
  static void OnCharacter(GLFWwindow* window, unsigned int codepoint);
  static void OnTextKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnFocus(GLFWwindow* window, int focused);
  static void OnIconify(GLFWwindow* window, int iconified);
  static void OnFramebufferSize(GLFWwindow* window, int width, int height);

  GLFWwindow* window_;
  Input* input_ = nullptr;
  Device* device_ = nullptr;
  std::vector<HeldLine> heldLines_;
  ScreenInsets insets_;
  PhysicalControls controls_;
  int framebufferWidth_ = 0;
  int framebufferHeight_ = 0;
};

}  // namespace gv::native
