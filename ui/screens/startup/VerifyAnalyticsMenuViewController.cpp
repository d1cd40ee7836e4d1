/*
 * Wires the consent screen's three buttons: two open a web page through the device and leave the
 * screen as it is, and continue follows the link to the next screen.
 */
#include "ui/screens/startup/VerifyAnalyticsMenuViewController.h"

#include "core/device/Device.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

void VerifyAnalyticsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(nextButton);
  members.Add(privacyButton);
  members.Add(eulaButton);
  members.Add(nextSegue);
}

void VerifyAnalyticsMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = privacyButton.Get()) {
    // The link is read from the constants at the press, not at Setup, so a value changed in
    // between is the one opened.
    button->OnClick.Subscribe([] { Device::Shared().OpenURL(ConstantsController::Shared().app.privacyPolicyLink); });
  }
  if (UiButton* button = eulaButton.Get()) {
    button->OnClick.Subscribe([] { Device::Shared().OpenURL(ConstantsController::Shared().app.eulaLink); });
  }
  if (UiButton* button = nextButton.Get()) button->OnClick.Subscribe([this] { PerformSegue(nextSegue); });
}

}  // namespace gv
