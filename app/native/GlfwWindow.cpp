/*
 * Opens a GLFW window with an OpenGL ES context and turns what happens to it into the game's
 * input. Opening and attaching are separate steps: until Attach the input and device pointers are
 * null, no window callbacks are set and log lines are kept aside. Afterwards each PollEvents first
 * lets GLFW run the callbacks, which push pointer, text, focus and background events, and then
 * reads held keys and gamepads as states. The callbacks find their object through the window's
 * user pointer. Destroying the object shuts down GLFW as a whole, so it suits one window at a
 * time.
 */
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

#include "core/device/Clipboard.h"
#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "render/Gl.h"

namespace gv::native {

namespace {

/// GLFW's keys by the names the bindings use (the browser's KeyboardEvent.code): letters and
/// digits follow from their GLFW codes, the rest are listed.
struct NamedGlfwKey {
  int key;
  std::string_view code;
};
// A key that is neither listed here nor a letter or digit is not reported as held, so binding one
// needs a new row.
constexpr NamedGlfwKey kNamedKeys[] = {
    {GLFW_KEY_SPACE, "Space"},           {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_ESCAPE, "Escape"},         {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_TAB, "Tab"},               {GLFW_KEY_LEFT_SHIFT, "ShiftLeft"},
    {GLFW_KEY_RIGHT_SHIFT, "ShiftRight"}, {GLFW_KEY_LEFT_CONTROL, "ControlLeft"},
    {GLFW_KEY_RIGHT_CONTROL, "ControlRight"}, {GLFW_KEY_LEFT_ALT, "AltLeft"},
    {GLFW_KEY_RIGHT_ALT, "AltRight"},    {GLFW_KEY_LEFT, "ArrowLeft"},
    {GLFW_KEY_RIGHT, "ArrowRight"},      {GLFW_KEY_UP, "ArrowUp"},
    {GLFW_KEY_DOWN, "ArrowDown"},        {GLFW_KEY_COMMA, "Comma"},
    {GLFW_KEY_PERIOD, "Period"},         {GLFW_KEY_SLASH, "Slash"},
    {GLFW_KEY_SEMICOLON, "Semicolon"},   {GLFW_KEY_APOSTROPHE, "Quote"},
    {GLFW_KEY_LEFT_BRACKET, "BracketLeft"}, {GLFW_KEY_RIGHT_BRACKET, "BracketRight"},
    {GLFW_KEY_MINUS, "Minus"},           {GLFW_KEY_EQUAL, "Equal"},
    {GLFW_KEY_GRAVE_ACCENT, "Backquote"}, {GLFW_KEY_BACKSLASH, "Backslash"},
};

/// GLFW's gamepad buttons in the order of PadButton.
constexpr int kPadButtons[kPadButtonCount] = {
    GLFW_GAMEPAD_BUTTON_A,           GLFW_GAMEPAD_BUTTON_B,          GLFW_GAMEPAD_BUTTON_X,
    GLFW_GAMEPAD_BUTTON_Y,           GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    GLFW_GAMEPAD_BUTTON_BACK,        GLFW_GAMEPAD_BUTTON_START,      GLFW_GAMEPAD_BUTTON_LEFT_THUMB,
    GLFW_GAMEPAD_BUTTON_RIGHT_THUMB,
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

// Routed through a global because GLFW's error callback is given no window or user data to find an
// owner by.
void Log(GlfwWindow::HeldLine line) {
  if (gHeldLines != nullptr) {
    gHeldLines->push_back(std::move(line));
  } else {
    Write(line);
  }
}

// The description belongs to GLFW and lasts only for this call; the held line keeps its own copy
// in a string.
void OnGlfwError(int code, const char* description) {
  Log({LogSeverity::Error, "GLFW error " + std::to_string(code), description});
}

GLFWwindow* CreateWindow(const GlfwWindow::Settings& settings, int contextApi, int samples) {
  // Hints stay set between calls, so each try starts from the defaults and then sets all it needs.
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
  // Ten tries have nine waits of 100 ms between them, so a display that keeps refusing costs about
  // 0.9 seconds before giving up.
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
  // The error code overload answers false where the plain one would throw. A system without this
  // path also reads as having no GPU; CreateWithContext then corrects the guess from the driver's
  // name.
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
  // The global points at a local vector, so it must be cleared again before the lines are moved
  // out or the function returns.
  gHeldLines = &lines;
  GLFWwindow* window = CreateWithContext(settings);
  gHeldLines = nullptr;
  if (window == nullptr) {
    // With no window there will be no Attach to write the held lines, so they go to stderr here.
    for (const HeldLine& line : lines) std::cerr << "grindvale: " << line.where << ": " << line.what << "\n";
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<GlfwWindow>(new GlfwWindow(window, std::move(lines)));
}

GLFWwindow* GlfwWindow::CreateWithContext(const Settings& settings) {
  // Set before GLFW starts, which GLFW allows, so that a failed start is reported too.
  glfwSetErrorCallback(OnGlfwError);
  if (!StartGlfw()) {
    std::cerr << "grindvale: no display available (GLFW could not start)\n";
    return nullptr;
  }
  auto create = [&settings](int samples) {
    GLFWwindow* window = CreateWindow(settings, GLFW_NATIVE_CONTEXT_API, samples);
    // The second try covers drivers that offer ES contexts through EGL alone. The failed first try
    // may leave an error line even when this one succeeds.
    if (window == nullptr) window = CreateWindow(settings, GLFW_EGL_CONTEXT_API, samples);
    // The context has to be current before SoftwareRenderer can ask the driver for its name.
    if (window != nullptr) glfwMakeContextCurrent(window);
    return window;
  };
  // Drawn on the CPU, multisampling costs several times the frame; a sharp picture at speed serves
  // better. Which driver draws is known only once a context exists, and the first context is the
  // slowest step of opening the window (it loads the driver): a machine with no GPU device at all
  // asks for no samples at once, and a second context is made only when the guess was wrong.
  const bool guessSoftware = settings.samples < 0 && !HasGpuDevice();
  // A setting of 2 is used as it stands and never leads to a second context; -1 gives 0 without a
  // GPU device and 4 with one.
  const int wanted = settings.samples < 0 ? (guessSoftware ? 0 : 4) : settings.samples;
  GLFWwindow* window = create(wanted);
  // For example, a machine with a GPU device node whose driver turns out to be llvmpipe was given
  // 4 samples: that window is dropped and made again with 0. The sample count is fixed when a
  // window is created, so it can't be changed in place.
  if (window != nullptr && settings.samples < 0 && SoftwareRenderer() != guessSoftware) {
    glfwDestroyWindow(window);
    window = create(guessSoftware ? 4 : 0);
  }
  // Asked again, as the second context may have come from another driver than the first.
  if (window != nullptr && settings.samples < 0 && SoftwareRenderer()) {
    Log({LogSeverity::Warning, "window", "software GL driver; multisampling off"});
  }
  if (window == nullptr) {
    std::cerr << "grindvale: the driver offers no OpenGL ES 3.0 context\n";
    // GLFW did start by this point, so it is shut down again before giving up.
    glfwTerminate();
    return nullptr;
  }
  // The swap interval belongs to the current context, so it is set once the final window is
  // chosen.
  glfwSwapInterval(settings.vsync ? 1 : 0);
  return window;
}

GlfwWindow::GlfwWindow(GLFWwindow* window, std::vector<HeldLine> heldLines)
    : window_(window), heldLines_(std::move(heldLines)) {
  // GLFW keeps this bare address for the callbacks, so the object must stay where it is for the
  // window's life.
  glfwSetWindowUserPointer(window_, this);
}

// The pointers are set first because the callbacks and the size update below use them without a
// null test.
void GlfwWindow::Attach(Input& input, Device& device) {
  input_ = &input;
  device_ = &device;
  for (const HeldLine& line : heldLines_) Write(line);
  heldLines_.clear();
  InstallCallbacks();
  // GLFW reports changes of size, not the size at the start, so the first one is passed on by
  // hand.
  UpdateFramebufferSize();
}

GlfwWindow::~GlfwWindow() {
  // The clipboard's handlers capture this object and use its window, so they are taken out before
  // the window goes. A window never attached has installed none.
  if (input_ != nullptr) Clipboard::Shared().SetFrontEnd({}, {});
  glfwDestroyWindow(window_);
  glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::InstallCallbacks() {
  glfwSetCharCallback(window_, OnCharacter);
  // Backspace and the paste shortcut come as keys rather than characters, so text input needs both
  // callbacks.
  glfwSetKeyCallback(window_, OnTextKey);
  Clipboard::Shared().SetFrontEnd([this](const std::string& text) { glfwSetClipboardString(window_, text.c_str()); },
                                  [this] {
                                    const char* text = glfwGetClipboardString(window_);
                                    // GLFW gives null when the clipboard holds no text or can't be
                                    // read; that is delivered as empty text, so a request still
                                    // gets its answer.
                                    Clipboard::Shared().Deliver(text != nullptr ? text : "");
                                  });
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetCursorPosCallback(window_, OnCursor);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetWindowIconifyCallback(window_, OnIconify);
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
}

// Needs the device, so it must not run before Attach. Screen size and safe area are set together,
// since the safe area depends on the size.
void GlfwWindow::UpdateFramebufferSize() {
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  device_->SetScreenSize(framebufferWidth_, framebufferHeight_);
  // A desktop window has no notch or system bars unless told to stand in for a phone.
  device_->SetSafeArea(insets_.SafeAreaOf(framebufferWidth_, framebufferHeight_));
}

void GlfwWindow::SetInsets(const ScreenInsets& insets) {
  insets_ = insets;
  // Insets given before Attach are just kept; the size update in Attach applies them.
  if (device_ != nullptr) UpdateFramebufferSize();
}

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_) != 0; }

void GlfwWindow::PollEvents() {
  // Runs the callbacks and refreshes GLFW's key states, so it comes before the keyboard is read.
  glfwPollEvents();
  // Cleared on each poll, because PollGamepads only adds held buttons and would otherwise never
  // let one go.
  PadButtonStates padButtons{};
  const NamedControls padAxes = PollGamepads(padButtons);
  controls_.Poll(PollKeyboard(), padButtons, padAxes, *input_);
}

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

double GlfwWindow::Now() { return glfwGetTime(); }

bool GlfwWindow::SoftwareRenderer() {
  // Needs a current context. A null name counts as a hardware driver.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name != nullptr ? name : "";
  // Searched for inside the name, as drivers add details such as versions around it.
  return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos ||
         renderer.find("SwiftShader") != std::string_view::npos;
}

std::vector<std::string> GlfwWindow::PollKeyboard() const {
  std::vector<std::string> held;
  // While a screen takes typed text, the typing keys (letters, digits, space, backspace) only type.
  const bool typing = input_->WantsTextEntry();
  const auto poll = [this, &held, typing](int key, std::string code) {
    // While typing, KeyA and Space are left out of the held keys, but ArrowLeft, Enter and Escape
    // still count.
    const bool types = code.starts_with("Key") || code.starts_with("Digit") || code == "Space" || code == "Backspace";
    if (glfwGetKey(window_, key) == GLFW_PRESS && !(typing && types)) held.push_back(std::move(code));
  };
  // GLFW's codes for letters and digits equal their ASCII codes, so 65 becomes KeyA and 48 becomes
  // Digit0.
  for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) poll(key, std::string("Key") + static_cast<char>(key));
  for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key) poll(key, std::string("Digit") + static_cast<char>(key));
  for (const NamedGlfwKey& k : kNamedKeys) poll(k.key, std::string(k.code));
  return held;
}

NamedControls GlfwWindow::PollGamepads(PadButtonStates& buttons) const {
  NamedControls controls;
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    // Joysticks without a gamepad mapping are passed over, as their buttons and axes have no known
    // layout.
    if (glfwJoystickIsGamepad(jid) == 0 || glfwGetGamepadState(jid, &state) == 0) continue;
    // A button counts as held when at least one pad holds it.
    for (size_t b = 0; b < kPadButtonCount; ++b) buttons[b] = buttons[b] || state.buttons[kPadButtons[b]] == GLFW_PRESS;
    NamedControls pad;
    // GLFW's stick y grows downward; ours grows upward.
    pad.axes[input::AxisIndex(input::kGamepadX)] = DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    pad.axes[input::AxisIndex(input::kGamepadY)] = -DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    auto pressed = [&state](int b) { return state.buttons[b] == GLFW_PRESS ? 1.0f : 0.0f; };
    // Opposite directions cancel: right alone gives 1, left alone -1, both together 0.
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
  // The button callback carries no position, so the cursor is asked for it.
  glfwGetCursorPos(window, &x, &y);
  InputEvent event;
  event.kind = action == GLFW_PRESS ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
  event.position = self.ToPixels(x, y);
  self.input_->Push(event);
}

void GlfwWindow::OnCharacter(GLFWwindow* window, unsigned int codepoint) {
  // The character as UTF-8.
  std::string text;
  // Each branch takes one byte more: the lead byte tells the length and every following byte
  // carries six bits. U+00E9 has 3 above its low six bits and 0x29 in them, giving C3 A9; U+20AC
  // gives E2 82 AC.
  if (codepoint < 0x80) {
    text.push_back(static_cast<char>(codepoint));
  } else if (codepoint < 0x800) {
    text = {static_cast<char>(0xC0 | codepoint >> 6), static_cast<char>(0x80 | (codepoint & 0x3F))};
  } else if (codepoint < 0x10000) {
    text = {static_cast<char>(0xE0 | codepoint >> 12), static_cast<char>(0x80 | (codepoint >> 6 & 0x3F)),
            static_cast<char>(0x80 | (codepoint & 0x3F))};
  } else {
    text = {static_cast<char>(0xF0 | codepoint >> 18), static_cast<char>(0x80 | (codepoint >> 12 & 0x3F)),
            static_cast<char>(0x80 | (codepoint >> 6 & 0x3F)), static_cast<char>(0x80 | (codepoint & 0x3F))};
  }
  From(window).input_->Push({InputEvent::Kind::Text, {}, std::move(text), 0});
}

void GlfwWindow::OnTextKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
  // Key repeats go on, so holding backspace keeps erasing; paste asks for a first press below, so
  // holding it pastes once.
  if (action == GLFW_RELEASE) return;
  std::string text;
  if (key == GLFW_KEY_BACKSPACE) {
    text.push_back(Input::kErase);
  } else if (key == GLFW_KEY_V && (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0 && action == GLFW_PRESS) {
    const char* pasted = glfwGetClipboardString(window);
    if (pasted != nullptr) text = pasted;
  }
  // Other keys leave the text empty and push nothing; the characters they type arrive through
  // OnCharacter.
  if (!text.empty()) From(window).input_->Push({InputEvent::Kind::Text, {}, std::move(text), 0});
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
  GlfwWindow& self = From(window);
  InputEvent event;
  event.kind = InputEvent::Kind::PointerMove;
  event.position = self.ToPixels(x, y);
  self.input_->Push(event);
}

// With a 540 by 1170 window on a 1080 by 2340 framebuffer both scales are 2, so (100, 50) becomes
// (200, 2240): x doubles, and y is 2340 - 100, counted from the bottom.
Vec2 GlfwWindow::ToPixels(double x, double y) const {
  int windowWidth = 0, windowHeight = 0;
  glfwGetWindowSize(window_, &windowWidth, &windowHeight);
  // Guards the divisions below against a window that has no area.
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
  // 1 means minimised and 0 restored, while for Focus 1 means the window is in use.
  event.value = iconified != 0 ? 1.0f : 0.0f;
  From(window).input_->Push(event);
}

// The size passed in is ignored and read afresh, so changes go the same way as the first size and
// the safe area follows.
void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int /*width*/, int /*height*/) {
  From(window).UpdateFramebufferSize();
}

}  // namespace gv::native
