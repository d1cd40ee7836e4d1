/*
 * Lets the player change steering, swipe, the left-handed HUD and the key and pad bindings, on
 * pages of which one shows at a time. Setup finds the binding buttons by node name and hooks each
 * to its action. Pressing one calls Listen, which fills listening_ and puts the shared Input into
 * listening mode; UpdateFrame then counts down while HearListening waits for a press, saves the
 * binding and stops. Changes go to the settings first, and UpdateUI reads them back for display.
 */
#include "ui/screens/settings/ControlsMenuViewController.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"
#include "core/time/Time.h"
#include "localisation/TranslationSource.h"
#include "persistence/ControlSettings.h"
#include "persistence/SettingsData.h"
#include "ui/framework/FocusableView.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/settings/SettingsSwitches.h"

namespace gv {

namespace {

// Child node names in slot order; FindBindingRows indexes this by key slot.
constexpr std::string_view kKeySlotNodes[ControlBindings::kKeySlots] = {"Key 1", "Key 2"};
constexpr std::string_view kPadNode = "Button";
// Shown on a key button whose slot holds no key.
constexpr std::string_view kUnbound = "-";

/// "ctl_action_jump": the translation key of an action's name.
std::string ActionTextKey(ControlAction action) {
  std::string key = "ctl_action_";
  for (const char c : ControlBindings::ActionId(action)) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

void OnControlsClick(UiButton* button, std::function<void()> action) {
  if (button != nullptr) button->OnClick.Subscribe(std::move(action));
}

void SetControlsText(UiText* label, const std::string& text) {
  // Writes on a real difference alone, since the countdown passes through here every frame while
  // its number changes once a second.
  if (label != nullptr && label->text != text) label->text = text;
}

/// The label on a binding's button: its child "Label".
void ShowBindingLabel(UiButton* button, const std::string& text) {
  if (button == nullptr) return;
  if (Node* label = button->GetNode().FindChild("Label")) SetControlsText(label->GetComponent<UiText>(), text);
}

std::string PercentText(int percent) { return std::to_string(percent) + " %"; }

FocusableView* ButtonFocus(UiButton* button) {
  return button != nullptr ? button->GetNode().GetComponent<FocusableView>() : nullptr;
}

}  // namespace

const FieldTable<ControlsMenuViewController>& ControlsMenuViewController::Fields() {
  static const FieldTable<ControlsMenuViewController> table{
      Field("listenSeconds", &ControlsMenuViewController::listenSeconds, kDurationRange),
  };
  return table;
}

void ControlsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &backButton, &touchTab, &keyboardTab, &gamepadTab, &touchPage, &keyboardPage, &gamepadPage,
           &steeringLessButton, &steeringMoreButton, &steeringText, &swipeLessButton, &swipeMoreButton, &swipeText,
           &leftHandedPanel, &resetButton, &listeningPanel, &listeningTitle, &listeningAction, &listeningCountdown,
           &cancelListeningButton}) {
    members.Add(*outlet);
  }
  members.Add(backSegue);
}

void ControlsMenuViewController::Setup() {
  MenuViewController::Setup();
  OnControlsClick(backButton.Get(), [this] { Action_Back(); });
  // A tab may be missing or have no button; both give null, which OnControlsClick ignores.
  const auto tabButton = [](const Outlet<Tab>& tab) { return tab.Get() != nullptr ? tab->button.Get() : nullptr; };
  OnControlsClick(tabButton(touchTab), [this] { Action_ShowPage(Page::Touch); });
  OnControlsClick(tabButton(keyboardTab), [this] { Action_ShowPage(Page::Keyboard); });
  OnControlsClick(tabButton(gamepadTab), [this] { Action_ShowPage(Page::Gamepad); });
  OnControlsClick(steeringLessButton.Get(), [this] { Action_Steering(-1); });
  OnControlsClick(steeringMoreButton.Get(), [this] { Action_Steering(+1); });
  OnControlsClick(swipeLessButton.Get(), [this] { Action_Swipe(-1); });
  OnControlsClick(swipeMoreButton.Get(), [this] { Action_Swipe(+1); });
  settings_switches::OnPress(leftHandedPanel.Get() != nullptr ? leftHandedPanel->switchButton.Get() : nullptr,
                             [this] { Action_LeftHanded(); });
  OnControlsClick(resetButton.Get(), [this] { Action_ResetDefaults(); });
  OnControlsClick(cancelListeningButton.Get(), [this] { Action_CancelListening(); });
  // Has to come before the loop below, which subscribes to the buttons found here. References left
  // empty are skipped by OnControlsClick.
  FindBindingRows();
  for (size_t a = 0; a < kControlActionCount; ++a) {
    const auto action = static_cast<ControlAction>(a);
    for (size_t slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
      // Action and slot are captured by value, because the loop variables are gone by the time a
      // button is pressed.
      OnControlsClick(rows_[a].keys[slot].Get(), [this, action, slot] { Action_ListenForKey(action, slot); });
    }
    OnControlsClick(rows_[a].pad.Get(), [this, action] { Action_ListenForPadButton(action); });
  }
  ShowListening();
}

void ControlsMenuViewController::FindBindingRows() {
  // Walks from the page to the node named after the action and then to the slot's node, such as
  // "Key 1". Any missing step ends in a null button, which is logged and leaves that one reference
  // empty while the other bindings keep working.
  const auto buttonAt = [this](const Outlet<RectTransform>& page, ControlAction action, std::string_view slot) {
    const RectTransform* root = page.Get();
    const Node* row = root != nullptr ? root->GetNode().FindChild(ControlBindings::ActionId(action)) : nullptr;
    const Node* node = row != nullptr ? row->FindChild(slot) : nullptr;
    UiButton* button = node != nullptr ? node->GetComponent<UiButton>() : nullptr;
    if (button == nullptr) {
      const std::string where = std::string(ControlBindings::ActionId(action)) + "/" + std::string(slot);
      DevLog::Error("menu " + GetNode().Name(), "has no button " + where + "; that binding cannot be changed here");
    }
    return CompRef<UiButton>(button);
  };
  for (size_t a = 0; a < kControlActionCount; ++a) {
    const auto action = static_cast<ControlAction>(a);
    for (size_t slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
      rows_[a].keys[slot] = buttonAt(keyboardPage, action, kKeySlotNodes[slot]);
    }
    // Actions without a pad button are passed over, so no missing button is logged for them.
    if (ControlBindings::HasPadButton(action)) rows_[a].pad = buttonAt(gamepadPage, action, kPadNode);
  }
}

void ControlsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Clears listening left from before, in this screen and in Input, before anything is drawn.
  StopListening();
  ShowPages();
  UpdateUI();
}

void ControlsMenuViewController::UpdateUI() {
  const SettingsData& settings = *SettingsData::Shared();
  SetControlsText(steeringText.Get(), PercentText(ControlSettings::SteeringPercent(settings)));
  SetControlsText(swipeText.Get(), PercentText(ControlSettings::SwipePercent(settings)));
  if (leftHandedPanel.Get() != nullptr) {
    settings_switches::Show(leftHandedPanel->switchButton.Get(), settings.LeftHandedHud);
  }
  const ControlBindings bindings = ControlSettings::Bindings(settings);
  for (size_t a = 0; a < kControlActionCount; ++a) {
    const auto action = static_cast<ControlAction>(a);
    for (size_t slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
      const std::string& code = bindings.Key(action, slot);
      const std::string label = code.empty() ? std::string(kUnbound) : ControlBindings::KeyLabel(code);
      ShowBindingLabel(rows_[a].keys[slot].Get(), label);
    }
    if (const std::optional<PadButton> pad = bindings.Pad(action)) {
      ShowBindingLabel(rows_[a].pad.Get(), std::string(ControlBindings::PadButtonId(*pad)));
    }
  }
}

void ControlsMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (!listening_) return;
  // The first frame neither counts time nor hears input, so the press that chose the binding is
  // not taken as the new one.
  if (listening_->justBegun) {
    listening_->justBegun = false;
    return;
  }
  listening_->timeLeft -= Time::Shared().FrameTime();
  if (listening_->timeLeft <= 0.0f) {
    Action_CancelListening();
    return;
  }
  HearListening(*listening_);
  // HearListening may have ended the listening, so it is checked again before the countdown is
  // drawn.
  if (listening_) ShowListening();
}

// The argument refers into listening_, so it must not be read after StopListening or
// Action_CancelListening, which reset it. Each path below returns or leaves it alone from then on.
void ControlsMenuViewController::HearListening(Listening& listening) {
  const Input& input = Input::Shared();
  // A local copy is changed; the new binding reaches the settings through SaveBindings.
  ControlBindings bindings = ControlSettings::Bindings(*SettingsData::Shared());
  // The other device can cancel: any pad button while a key is awaited, but just Escape while a
  // pad button is. Other keys are then ignored and the wait goes on.
  if (listening.keySlot) {
    if (input.PressedKey().empty()) {
      if (input.PressedPadButton()) Action_CancelListening();
      return;
    }
    bindings.BindKey(listening.action, *listening.keySlot, input.PressedKey());
  } else {
    if (!input.PressedPadButton()) {
      if (input.PressedKey() == "Escape") Action_CancelListening();
      return;
    }
    bindings.BindPad(listening.action, *input.PressedPadButton());
  }
  ControlSettings::SaveBindings(bindings);
  StopListening();
  UpdateUI();
}

void ControlsMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (!IsOpen()) return;
  // While listening, a tap ends the wait and stays on the screen; it takes another to go back.
  if (listening_) {
    Action_CancelListening();
  } else {
    Action_Back();
  }
}

void ControlsMenuViewController::Action_Back() {
  // Input is shared, so its listening mode must be switched off before this screen is left.
  StopListening();
  PerformSegue(backSegue);
}

void ControlsMenuViewController::Action_ShowPage(Page page) {
  page_ = page;
  ShowPages();
  // Refreshed after ShowPages, so the focus is worked out with the new page already active.
  RefreshFocus();
}

void ControlsMenuViewController::ShowPages() {
  const auto show = [this](const Outlet<Tab>& tab, const Outlet<RectTransform>& content, Page page) {
    // The tab and its page use the same test against page_, so the lit tab and the visible page
    // agree.
    if (Tab* t = tab.Get()) t->SetIsOn(page_ == page);
    if (RectTransform* rect = content.Get()) TrySetActive(rect->GetNode(), page_ == page);
  };
  show(touchTab, touchPage, Page::Touch);
  show(keyboardTab, keyboardPage, Page::Keyboard);
  show(gamepadTab, gamepadPage, Page::Gamepad);
}

void ControlsMenuViewController::Action_Steering(int steps) {
  ControlSettings::StepSteering(steps);
  // The percentage is read back from the settings rather than computed from the step.
  UpdateUI();
}

void ControlsMenuViewController::Action_Swipe(int steps) {
  ControlSettings::StepSwipe(steps);
  UpdateUI();
}

void ControlsMenuViewController::Action_LeftHanded() {
  settings_switches::Invert(SettingsData::Shared()->LeftHandedHud);
  UpdateUI();
}

void ControlsMenuViewController::Action_ResetDefaults() {
  ControlSettings::RestoreDefaults();
  UpdateUI();
}

void ControlsMenuViewController::Action_ListenForKey(ControlAction action, size_t slot) {
  // A slot out of range starts nothing, so HearListening can pass the stored slot to BindKey
  // unchecked.
  if (slot < ControlBindings::kKeySlots) Listen(action, slot);
}

void ControlsMenuViewController::Action_ListenForPadButton(ControlAction action) {
  // Passing no key slot is what marks the wait as one for a pad button.
  if (ControlBindings::HasPadButton(action)) Listen(action, std::nullopt);
}

void ControlsMenuViewController::Listen(ControlAction action, std::optional<size_t> keySlot) {
  // Replaces any wait in progress and starts with the full time. The final true sets justBegun,
  // which makes UpdateFrame skip its first frame.
  listening_ = Listening{action, keySlot, listenSeconds, true};
  Input::Shared().SetListeningForBinding(true);
  const TranslationSource& texts = TranslationSource::Shared();
  SetControlsText(listeningTitle.Get(), texts.GetString(keySlot ? "ctl_press_key" : "ctl_press_button"));
  SetControlsText(listeningAction.Get(), texts.GetString(ActionTextKey(action)));
  ShowListening();
  // Comes after listening_ is set, since the focusable views depend on it.
  RefreshFocus();
}

void ControlsMenuViewController::Action_CancelListening() {
  StopListening();
  RefreshFocus();
}

void ControlsMenuViewController::StopListening() {
  // Also called when nothing is being listened for, as on opening and leaving. The reset comes
  // before ShowListening, which hides the panel because listening_ is empty.
  listening_.reset();
  Input::Shared().SetListeningForBinding(false);
  ShowListening();
}

void ControlsMenuViewController::ShowListening() {
  if (RectTransform* panel = listeningPanel.Get()) TrySetActive(panel->GetNode(), listening_.has_value());
  if (listening_) {
    // Rounded up, so 2.3 seconds left shows 3 and the last second shows 1 rather than 0.
    const int secondsLeft = static_cast<int>(std::ceil(std::max(listening_->timeLeft, 0.0f)));
    SetControlsText(listeningCountdown.Get(), std::to_string(secondsLeft));
  }
}

std::vector<FocusableView*> ControlsMenuViewController::GetFocusableViews() {
  // During a wait the cancel button is the sole view offered, which keeps the pad from moving to
  // the page behind the panel. If it has no focus view, the list is empty.
  if (!listening_) return MenuViewController::GetFocusableViews();
  std::vector<FocusableView*> views;
  if (FocusableView* cancel = ButtonFocus(cancelListeningButton.Get())) views.push_back(cancel);
  return views;
}

FocusableView* ControlsMenuViewController::GetDefaultFocusedElement() {
  // Must agree with GetFocusableViews: the default during a wait is the one view listed there, or
  // null when there is none.
  if (listening_) return ButtonFocus(cancelListeningButton.Get());
  return MenuViewController::GetDefaultFocusedElement();
}

}  // namespace gv
