#include "app/native/GlfwWindow.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "render/Gl.h"

namespace gv::native {

namespace {

/// The keyboard as a gamepad (the README's table): arrows are the d-pad, WASD the stick.
struct KeyButton {
  int key;
  std::string_view name;
};
constexpr KeyButton kKeyButtons[] = {
    {GLFW_KEY_SPACE, input::kGamepadButtonA}, {GLFW_KEY_J, input::kGamepadButtonA},
    {GLFW_KEY_K, input::kGamepadButtonB},     {GLFW_KEY_U, input::kGamepadButtonX},
    {GLFW_KEY_I, input::kGamepadButtonY},     {GLFW_KEY_ENTER, input::kGamepadSelect},
    {GLFW_KEY_ESCAPE, input::kCancel},        {GLFW_KEY_BACKSPACE, input::kCancel},
};
struct KeyAxis {
  int key;
  std::string_view axis;
  float value;
};
constexpr KeyAxis kKeyAxes[] = {
    {GLFW_KEY_A, input::kGamepadX, -1.0f},     {GLFW_KEY_D, input::kGamepadX, 1.0f},
    {GLFW_KEY_S, input::kGamepadY, -1.0f},     {GLFW_KEY_W, input::kGamepadY, 1.0f},
    {GLFW_KEY_LEFT, input::kGamepadDX, -1.0f}, {GLFW_KEY_RIGHT, input::kGamepadDX, 1.0f},
    {GLFW_KEY_DOWN, input::kGamepadDY, -1.0f}, {GLFW_KEY_UP, input::kGamepadDY, 1.0f},
};

struct PadButton {
  int button;
  std::string_view name;
};
constexpr PadButton kPadButtons[] = {
    {GLFW_GAMEPAD_BUTTON_A, input::kGamepadButtonA},    {GLFW_GAMEPAD_BUTTON_B, input::kGamepadButtonB},
    {GLFW_GAMEPAD_BUTTON_X, input::kGamepadButtonX},    {GLFW_GAMEPAD_BUTTON_Y, input::kGamepadButtonY},
    {GLFW_GAMEPAD_BUTTON_START, input::kGamepadSelect}, {GLFW_GAMEPAD_BUTTON_BACK, input::kCancel},
};
constexpr float kStickDeadZone = 0.2f;

float DeadZone(float v) {
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  // Rescale so the stick still reaches 1 at its edge.
  return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

/// While a window opens without its game attached, the game may be loading on another thread:
/// the window's log lines wait here instead of going to the development log.
std::vector<GlfwWindow::HeldLine>* gHeldLines = nullptr;

void Write(const GlfwWindow::HeldLine& line) {
  if (line.severity == LogSeverity::Error) {
    DevLog::Error(line.where, line.what);
  } else {
    DevLog::Warning(line.where, line.what);
  }
}

void Log(GlfwWindow::HeldLine line) {
  if (gHeldLines != nullptr) {
    gHeldLines->push_back(std::move(line));
  } else {
    Write(line);
  }
}

void OnGlfwError(int code, const char* description) {
  Log({LogSeverity::Error, "GLFW error " + std::to_string(code), description});
}

GLFWwindow* CreateWindow(const GlfwWindow::Settings& settings, int contextApi, int samples) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
  return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
}

/// A display that exists but is busy (a virtual one on a loaded machine) may refuse a connection
/// for a moment: a few short retries ride that out. Without any display there is nothing to wait
/// for.
bool StartGlfw() {
  const bool displayNamed = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const int attempts = displayNamed ? 10 : 1;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (glfwInit() == GLFW_TRUE) return true;
    if (attempt < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

/// Whether the machine has a GPU device node at all (Linux's /dev/dri).
bool HasGpuDevice() {
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec);
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Settings& settings, Input& input, Device& device) {
  auto window = Open(settings);
  if (window) window->Attach(input, device);
  return window;
}

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Settings& settings) {
  std::vector<HeldLine> lines;
  gHeldLines = &lines;
  GLFWwindow* window = CreateWithContext(settings);
  gHeldLines = nullptr;
  if (window == nullptr) {
    for (const HeldLine& line : lines) std::cerr << "grindvale: " << line.where << ": " << line.what << "\n";
    return nullptr;
  }
  return std::unique_ptr<GlfwWindow>(new GlfwWindow(window, std::move(lines)));
}

GLFWwindow* GlfwWindow::CreateWithContext(const Settings& settings) {
  glfwSetErrorCallback(OnGlfwError);
  if (!StartGlfw()) {
    std::cerr << "grindvale: no display available (GLFW could not start)\n";
    return nullptr;
  }
  auto create = [&settings](int samples) {
    GLFWwindow* window = CreateWindow(settings, GLFW_NATIVE_CONTEXT_API, samples);
    if (window == nullptr) window = CreateWindow(settings, GLFW_EGL_CONTEXT_API, samples);
    if (window != nullptr) glfwMakeContextCurrent(window);
    return window;
  };
  // Drawn on the CPU, multisampling costs several times the frame; a sharp picture at speed serves
  // better. Which driver draws is known only once a context exists, and the first context is the
  // slowest step of opening the window (it loads the driver): a machine with no GPU device at all
  // asks for no samples at once, and a second context is made only when the guess was wrong.
  const bool guessSoftware = settings.samples < 0 && !HasGpuDevice();
  const int wanted = settings.samples < 0 ? (guessSoftware ? 0 : 4) : settings.samples;
  GLFWwindow* window = create(wanted);
  if (window != nullptr && settings.samples < 0 && SoftwareRenderer() != guessSoftware) {
    glfwDestroyWindow(window);
    window = create(guessSoftware ? 4 : 0);
  }
  if (window != nullptr && settings.samples < 0 && SoftwareRenderer()) {
    Log({LogSeverity::Warning, "window", "software GL driver; multisampling off"});
  }
  if (window == nullptr) {
    std::cerr << "grindvale: the driver offers no OpenGL ES 3.0 context\n";
    glfwTerminate();
    return nullptr;
  }
  glfwSwapInterval(settings.vsync ? 1 : 0);
  return window;
}

GlfwWindow::GlfwWindow(GLFWwindow* window, std::vector<HeldLine> heldLines)
    : window_(window), heldLines_(std::move(heldLines)) {
  glfwSetWindowUserPointer(window_, this);
}

void GlfwWindow::Attach(Input& input, Device& device) {
  input_ = &input;
  device_ = &device;
  for (const HeldLine& line : heldLines_) Write(line);
  heldLines_.clear();
  InstallCallbacks();
  UpdateFramebufferSize();
}

GlfwWindow::~GlfwWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::InstallCallbacks() {
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetCursorPosCallback(window_, OnCursor);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetWindowIconifyCallback(window_, OnIconify);
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
}

void GlfwWindow::UpdateFramebufferSize() {
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  device_->SetScreenSize(framebufferWidth_, framebufferHeight_);
  // A desktop window has no notch or system bars unless told to stand in for a phone.
  device_->SetSafeArea(insets_.SafeAreaOf(framebufferWidth_, framebufferHeight_));
}

void GlfwWindow::SetInsets(const ScreenInsets& insets) {
  insets_ = insets;
  if (device_ != nullptr) UpdateFramebufferSize();
}

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_) != 0; }

void GlfwWindow::PollEvents() {
  glfwPollEvents();
  mapper_.Apply(InputMapper::Combine(PollKeyboard(), PollGamepads()), *input_);
}

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

double GlfwWindow::Now() { return glfwGetTime(); }

bool GlfwWindow::SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name != nullptr ? name : "";
  return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos ||
         renderer.find("SwiftShader") != std::string_view::npos;
}

NamedControls GlfwWindow::PollKeyboard() const {
  NamedControls controls;
  for (const KeyButton& k : kKeyButtons) {
    if (glfwGetKey(window_, k.key) == GLFW_PRESS) controls.buttons[input::ButtonIndex(k.name)] = true;
  }
  for (const KeyAxis& k : kKeyAxes) {
    if (glfwGetKey(window_, k.key) == GLFW_PRESS) controls.axes[input::AxisIndex(k.axis)] += k.value;
  }
  return controls;
}

NamedControls GlfwWindow::PollGamepads() const {
  NamedControls controls;
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    if (glfwJoystickIsGamepad(jid) == 0 || glfwGetGamepadState(jid, &state) == 0) continue;
    NamedControls pad;
    for (const PadButton& b : kPadButtons) pad.buttons[input::ButtonIndex(b.name)] = state.buttons[b.button] == GLFW_PRESS;
    // GLFW's stick y grows downward; ours grows upward.
    pad.axes[input::AxisIndex(input::kGamepadX)] = DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    pad.axes[input::AxisIndex(input::kGamepadY)] = -DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    auto pressed = [&state](int b) { return state.buttons[b] == GLFW_PRESS ? 1.0f : 0.0f; };
    pad.axes[input::AxisIndex(input::kGamepadDX)] =
        pressed(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) - pressed(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    pad.axes[input::AxisIndex(input::kGamepadDY)] =
        pressed(GLFW_GAMEPAD_BUTTON_DPAD_UP) - pressed(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    controls = InputMapper::Combine(controls, pad);
  }
  return controls;
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  GlfwWindow& self = From(window);
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  InputEvent event;
  event.kind = action == GLFW_PRESS ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
  event.position = self.ToPixels(x, y);
  self.input_->Push(event);
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
  GlfwWindow& self = From(window);
  InputEvent event;
  event.kind = InputEvent::Kind::PointerMove;
  event.position = self.ToPixels(x, y);
  self.input_->Push(event);
}

Vec2 GlfwWindow::ToPixels(double x, double y) const {
  int windowWidth = 0, windowHeight = 0;
  glfwGetWindowSize(window_, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  // Window coordinates (top left, screen units) to framebuffer pixels (lower left, y up).
  const double sx = static_cast<double>(framebufferWidth_) / windowWidth;
  const double sy = static_cast<double>(framebufferHeight_) / windowHeight;
  return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight_ - y * sy)};
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
  InputEvent event;
  event.kind = InputEvent::Kind::Focus;
  event.value = focused != 0 ? 1.0f : 0.0f;
  From(window).input_->Push(event);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
  InputEvent event;
  event.kind = InputEvent::Kind::Background;
  event.value = iconified != 0 ? 1.0f : 0.0f;
  From(window).input_->Push(event);
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int /*width*/, int /*height*/) {
  From(window).UpdateFramebufferSize();
}

}  // namespace gv::native
