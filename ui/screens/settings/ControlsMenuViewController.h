#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/input/ControlBindings.h"
#include "core/scene/Refs.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/framework/widgets/Tab.h"

namespace gv {

class SettingsMenuViewController;
extern template class MenuSegue<SettingsMenuViewController>;

/// The controls, opened from the settings, on three pages: touch (steering sensitivity, swipe
/// distance, the left-handed HUD), the keyboard (two keys for each action) and the gamepad (a
/// button for each action on a button). Pressing a binding waits a few seconds for the new key or
/// button, which takes the place at once (the action that had it gets the old one); a pad button
/// during a key's wait, or Esc during a button's, cancels, as do the cancel button and the time
/// running out. Every change is saved as it is made; "reset to defaults" restores them all.
class ControlsMenuViewController final : public MenuViewControllerOf<ControlsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ControlsMenuViewController";
  static const FieldTable<ControlsMenuViewController>& Fields();

  enum class Page { Touch = 0, Keyboard = 1, Gamepad = 2 };

  // ---- scene data ----
  float listenSeconds = 5.0f;  ///< how long a binding waits for its key or button, seconds

  // ---- outlets ----
  Outlet<UiButton> backButton{"Back Button"};
  Outlet<Tab> touchTab{"Tabs", "Touch Tab"};
  Outlet<Tab> keyboardTab{"Tabs", "Keyboard Tab"};
  Outlet<Tab> gamepadTab{"Tabs", "Gamepad Tab"};
  Outlet<RectTransform> touchPage{"Touch Page"};
  Outlet<RectTransform> keyboardPage{"Keyboard Page"};
  Outlet<RectTransform> gamepadPage{"Gamepad Page"};
  Outlet<UiButton> steeringLessButton{"Touch Page", "Steering/Less Button"};
  Outlet<UiButton> steeringMoreButton{"Touch Page", "Steering/More Button"};
  Outlet<UiText> steeringText{"Touch Page", "Steering/Value"};
  Outlet<UiButton> swipeLessButton{"Touch Page", "Swipe/Less Button"};
  Outlet<UiButton> swipeMoreButton{"Touch Page", "Swipe/More Button"};
  Outlet<UiText> swipeText{"Touch Page", "Swipe/Value"};
  Outlet<SettingsItemPanel> leftHandedPanel{"Touch Page", "Left Handed"};
  Outlet<UiButton> resetButton{"Reset Button"};
  /// Over the whole screen while a binding waits for its key or button.
  Outlet<RectTransform> listeningPanel{"Listening"};
  Outlet<UiText> listeningTitle{"Listening", "Panel/Title"};
  Outlet<UiText> listeningAction{"Listening", "Panel/Action"};
  Outlet<UiText> listeningCountdown{"Listening", "Panel/Countdown"};
  Outlet<UiButton> cancelListeningButton{"Listening", "Panel/Cancel Button"};
  MenuSegue<SettingsMenuViewController> backSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  /// While a binding waits, only its cancel button takes the pad's focus.
  std::vector<FocusableView*> GetFocusableViews() override;
  FocusableView* GetDefaultFocusedElement() override;

  /// Shows the saved settings: the percentages, the HUD's hand and every binding's key or button.
  void UpdateUI();

  void Action_Back();
  void Action_ShowPage(Page page);
  void Action_Steering(int steps);
  void Action_Swipe(int steps);
  void Action_LeftHanded();
  void Action_ResetDefaults();
  /// Waits for the key of one of the action's two slots.
  void Action_ListenForKey(ControlAction action, size_t slot);
  void Action_ListenForPadButton(ControlAction action);
  void Action_CancelListening();

  Page ShownPage() const { return page_; }
  bool IsListening() const { return listening_.has_value(); }

 private:
  /// The buttons of one action's row on the keyboard and gamepad pages (absent where none).
  struct BindingRow {
    std::array<CompRef<UiButton>, ControlBindings::kKeySlots> keys;
    CompRef<UiButton> pad;
  };
  struct Listening {
    ControlAction action;
    std::optional<size_t> keySlot;  ///< none: waiting for a pad button
    float timeLeft;
    bool justBegun;  ///< the press that began the wait is not its answer
  };

  void FindBindingRows();
  void Listen(ControlAction action, std::optional<size_t> keySlot);
  /// The wait's answer this frame, if any: binds it, or cancels on the other device's press.
  void HearListening(Listening& listening);
  void StopListening();
  void ShowListening();
  void ShowPages();

  std::array<BindingRow, kControlActionCount> rows_;
  Page page_ = Page::Touch;
  std::optional<Listening> listening_;
};

}  // namespace gv
